/*
 * Builds the picture in three passes: the axes of each drawn graph, then the graphs with their
 * notes and still empty curves, then the strips of all curves in one call. The passes are joined
 * by position only: drawn, ranges and axes share one index, sources and curves another.
 */
#include "graph/scene.h"

#include <algorithm>

#include "graph/scene_notes.h"

namespace {

// The graph without its curves' strips, which BuildScene makes for all graphs at once.
SceneGraph GraphScene(GraphId graph, const Simulation& state, AxesLayout axes,
                      const SceneStyle& style, const TextFrame& frame) {
  const double lineScale = frame.GlyphScale();
  SceneGraph scene{graph, axes.plot, 2 * lineScale, {}, {}, style.palette.ink, lineScale, {}, {}};
  scene.segments = std::move(axes.segments);
  for (AxisText& t : axes.texts) {
    scene.texts.push_back({FontOf(t.size), lineScale, scene.ink, t.x, t.y, std::move(t.text)});
  }
  // Must follow the axis texts: the notes take the texts already present as the graph's own and
  // lay their block out around them.
  AddNotes(scene, state, style, frame);
  return scene;
}

}  // namespace

Scene BuildScene(const Simulation& state, GraphViews& views, int width, int height,
                 const SceneStyle& style) {
  const TextFrame frame{width, height, style.scale, style.textScale, style.numbersApart};
  Scene scene{width, height, style.palette.ground, {}};
  // At a width of 800 a column is 1/800 of the canvas; max keeps a zero width from dividing by
  // zero.
  const double column = style.pixelColumns ? 1.0 / std::max(width, 1) : 0;
  // The axes first, each graph's numbers kept off the texts of those before it.
  std::vector<GraphId> drawn;
  std::vector<PlotRange> ranges;
  std::vector<AxesLayout> axes;
  std::vector<AxisText> texts;
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    if (!GraphDrawn(graph, state)) continue;
    drawn.push_back(graph);
    ranges.push_back(ViewRange(graph, state, views[graph]));
    axes.push_back(LayOutAxes(graph, ranges.back(), frame, texts));
    if (style.numbersApart)
      texts.insert(texts.end(), axes.back().texts.begin(), axes.back().texts.end());
  }
  std::vector<CurveSource> sources;
  std::vector<SceneCurve*> curves;
  for (size_t k = 0; k < drawn.size(); ++k) {
    SceneGraph& graph =
        scene.graphs.emplace_back(GraphScene(drawn[k], state, std::move(axes[k]), style, frame));
    for (const GraphCurve& curve : GraphCurves(drawn[k], state, style.palette)) {
      if (!curve.shown) continue;
      sources.push_back(
          {curve.count, curve.x, curve.samples, curve.mode, ranges[k], graph.clip, column});
      graph.curves.push_back({curve.colour, {}});
    }
  }
  // The curves' points are nearly all the work, shared out among the threads in one go.
  for (SceneGraph& graph : scene.graphs) {
    // Pointers are taken only now that no vector grows any more, since growth would leave them
    // dangling. This walk meets the curves in the order their sources were pushed, so strips[k]
    // belongs to curves[k].
    for (SceneCurve& curve : graph.curves) curves.push_back(&curve);
  }
  std::vector<Strips> strips = CurvesStrips(sources);
  for (size_t k = 0; k < curves.size(); ++k) curves[k]->strips = std::move(strips[k]);
  return scene;
}
