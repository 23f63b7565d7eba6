#include "graph/scene.h"

#include <algorithm>
#include <list>

#include "graph/graph_description.h"
#include "graph/b_scan_panel.h"
#include "graph/held_curves.h"
#include "graph/scene_notes.h"
#include "graph/text_boxes.h"

namespace {

// The graph without its curves' strips, which BuildScene makes for all graphs at once.
SceneGraph GraphScene(GraphId graph, AxesLayout axes, const NoteLines& notes,
                      const SceneStyle& style, const TextFrame& frame) {
  const double lineScale = frame.GlyphScale();
  SceneGraph scene{graph, axes.plot, 2 * lineScale, {}, style.palette.ink, lineScale, {}, {}};
  scene.segments = std::move(axes.segments);
  for (AxisText& t : axes.texts) {
    scene.texts.push_back({FontOf(t.size), lineScale, scene.ink, t.x, t.y, std::move(t.text)});
  }
  PlaceNotes(scene, notes, axes.notesTop, frame);
  return scene;
}

// The drawn graphs with their axes, texts and notes, and the range each shows.
struct Graphs {
  std::vector<SceneGraph> scenes;
  std::vector<PlotRange> ranges;
};

Graphs LayOutGraphs(const Simulation& state, GraphViews& views, const SceneStyle& style,
                    const TextFrame& frame) {
  Graphs graphs;
  // Kept apart, each graph's numbers stay off the texts of those before it.
  std::vector<AxisText> texts;
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    if (!GraphDrawn(graph, state)) continue;
    const PlotRange& range = graphs.ranges.emplace_back(ViewRange(graph, state, views[graph]));
    const PlotRect rect = GraphRect(graph);
    const double width = (rect.right - rect.left) * frame.width;
    NoteGroups groups = NotesOf(graph, state, style);
    NoteLines notes = FlowNotes(groups, frame, width);
    AxesLayout axes = LayOutAxes(graph, range, frame, texts);
    if (!notes.empty()) {
      // The notes' strip leaves the plot a third of its height at least, its last entries left
      // out whole.
      const double room = (axes.notesTop - axes.plot.bottom) * frame.height * 2 / 3;
      while (!notes.empty() && NotesHeight(notes, frame) > room) {
        while (groups.back().empty()) groups.pop_back();
        groups.back().pop_back();
        notes = FlowNotes(groups, frame, width);
      }
      axes = LayOutAxes(graph, range, frame, texts, NotesHeight(notes, frame));
    }
    if (frame.numbersApart) texts.insert(texts.end(), axes.texts.begin(), axes.texts.end());
    graphs.scenes.push_back(GraphScene(graph, std::move(axes), notes, style, frame));
  }
  return graphs;
}

// Whether every plot keeps a quarter of its usual height for its curves.
bool PlotsKeepRoom(const std::vector<SceneGraph>& graphs) {
  return std::all_of(graphs.begin(), graphs.end(), [](const SceneGraph& g) {
    const PlotRect usual = GraphRect(g.graph);
    return g.clip.top - g.clip.bottom >= (usual.top - usual.bottom) / 4;
  });
}

// The graphs with their texts clear of each other, of the picture's edges and of the plots: in
// their usual places, those numbers left out that would not be clear; where other texts would
// not, all laid out by their real sizes. Where the texts would then leave a plot too little
// room, they take the largest smaller text scale that leaves it.
Graphs ClearGraphs(const Simulation& state, GraphViews& views, const SceneStyle& style,
                   TextFrame frame) {
  std::vector<double> textScales{style.textScale};
  for (auto smaller = std::rbegin(kTextScales); smaller != std::rend(kTextScales); ++smaller) {
    if (*smaller < style.textScale) textScales.push_back(*smaller);
  }
  Graphs graphs;
  for (double textScale : textScales) {
    frame.textScale = textScale;
    frame.numbersApart = style.numbersApart;
    frame.titlesInside = frame.namesAbove = false;
    graphs = LayOutGraphs(state, views, style, frame);
    bool clear = KeepTextsClear(graphs.scenes, frame.width, frame.height);
    // First only the titles move, below the top edge, then the y axes' names too, above their
    // axes; then every text by its real size.
    for (bool* apart : {&frame.titlesInside, &frame.namesAbove, &frame.numbersApart}) {
      if (clear || frame.numbersApart) break;
      *apart = true;
      graphs = LayOutGraphs(state, views, style, frame);
      clear = KeepTextsClear(graphs.scenes, frame.width, frame.height);
    }
    if (clear && PlotsKeepRoom(graphs.scenes)) break;
  }
  return graphs;
}

// A line at the pointer across the plot and, on a peak it reads, a bar over the peak's -3 dB
// width with a tick up to its top, in the axes' ink.
void MarkPointer(SceneGraph& graph, const PlotRange& range, double along, bool overWavelength,
                 const Simulation& state, std::string& reading) {
  const PlotRect& c = graph.clip;
  const double x = range.xmin + along * (range.xmax - range.xmin);
  const auto canvasX = [&](double v) {
    return c.left + (v - range.xmin) / (range.xmax - range.xmin) * (c.right - c.left);
  };
  const auto canvasY = [&](double v) {
    return std::clamp(c.bottom + (v - range.ymin) / (range.ymax - range.ymin) * (c.top - c.bottom),
                      c.bottom, c.top);
  };
  const PointerReading read = ReadPointer(graph.graph, state, x, overWavelength);
  reading = read.text;
  const double px = canvasX(x);
  graph.segments.insert(graph.segments.end(), {{px, c.bottom}, {px, c.top}});
  if (!read.peak) return;
  const CurvePeak& p = *read.peak;
  const double half = canvasY(p.height - 3);
  const double left = std::clamp(canvasX(p.left), c.left, c.right);
  const double right = std::clamp(canvasX(p.right), c.left, c.right);
  const double top = std::clamp(canvasX(p.x), c.left, c.right);
  graph.segments.insert(graph.segments.end(),
                        {{left, half}, {right, half}, {top, half}, {top, canvasY(p.height)}});
}

// The graph moved into the left `share` of the picture's width, its pixels where they were in a
// picture that narrow.
void Narrow(SceneGraph& graph, double share) {
  graph.clip.left *= share;
  graph.clip.right *= share;
  for (CanvasPoint& p : graph.segments) p.x *= share;
  for (SceneText& t : graph.texts) t.x *= share;
  for (SceneCurve& curve : graph.curves) {
    for (auto& strip : curve.strips) {
      for (CanvasPoint& p : strip) p.x *= share;
    }
  }
}

}  // namespace

Scene BuildScene(const Simulation& state, GraphViews& views, int width, int height,
                 const SceneStyle& style) {
  // Beside the B-scan the graphs are laid out as in a picture of their columns alone.
  const int graphsWidth = GraphsWidth(state, width);
  TextFrame frame{graphsWidth, height, style.scale, style.textScale, false};
  const bool overWavelength = views[kSpectraGraph].overWavelength;
  frame.spectraOverWavelength = overWavelength;
  Graphs graphs = ClearGraphs(state, views, style, frame);
  Scene scene{width, height, style.palette.ground, std::move(graphs.scenes), {}};
  for (size_t k = 0; k < scene.graphs.size(); ++k) {
    if (scene.graphs[k].graph != style.pointerGraph) continue;
    MarkPointer(scene.graphs[k], graphs.ranges[k], std::clamp(style.pointerAlong, 0.0, 1.0),
                overWavelength, state, scene.pointerReading);
  }
  const double column = style.pixelColumns ? 1.0 / std::max(graphsWidth, 1) : 0;
  std::vector<CurveSource> sources;
  // Each spectrum's own x over wavelength, held curves' too; a list keeps them in place.
  std::list<std::vector<double>> wavelengths;
  for (size_t k = 0; k < scene.graphs.size(); ++k) {
    SceneGraph& graph = scene.graphs[k];
    // Held curves first, beneath the present ones.
    std::vector<GraphCurve> all;
    if (style.held) all = HeldGraphCurves(graph.graph, *style.held, state, style.palette);
    for (const GraphCurve& curve : GraphCurves(graph.graph, state, style.palette)) {
      all.push_back(curve);
    }
    for (const GraphCurve& curve : all) {
      if (!curve.shown) continue;
      const double* x = curve.x;
      if (graph.graph == kSpectraGraph && overWavelength) {
        x = wavelengths.emplace_back(WavelengthsOf(curve.x, curve.count, state)).data();
      }
      sources.push_back(
          {curve.count, x, curve.samples, curve.mode, graphs.ranges[k], graph.clip, column});
      graph.curves.push_back({curve.colour, {}});
    }
  }
  // The curves' points are nearly all the work, shared out among the threads in one go.
  std::vector<SceneCurve*> curves;
  for (SceneGraph& graph : scene.graphs) {
    for (SceneCurve& curve : graph.curves) curves.push_back(&curve);
  }
  std::vector<Strips> strips = CurvesStrips(sources);
  for (size_t k = 0; k < curves.size(); ++k) curves[k]->strips = std::move(strips[k]);
  if (graphsWidth != width) {
    const double share = graphsWidth / static_cast<double>(width);
    for (SceneGraph& graph : scene.graphs) Narrow(graph, share);
    frame.width = width;
    scene.graphs.push_back(BScanGraph(state, style, frame, share));
  }
  return scene;
}
