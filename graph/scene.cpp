#include "graph/scene.h"

#include <algorithm>

#include "graph/scene_notes.h"

namespace {

// The graph without its curves' strips, which BuildScene makes for all graphs at once.
SceneGraph GraphScene(GraphId graph, const Simulation& state, const PlotRange& range,
                      const SceneStyle& style, const TextFrame& frame) {
  const double lineScale = frame.GlyphScale();
  SceneGraph scene{graph, GraphRect(graph), 2 * lineScale, {}, {}, style.palette.ink, lineScale, {},
                   {}};
  AxesLayout axes = LayOutAxes(graph, range, frame);
  scene.segments = std::move(axes.segments);
  for (AxisText& t : axes.texts) {
    scene.texts.push_back({FontOf(t.size), lineScale, scene.ink, t.x, t.y, std::move(t.text)});
  }
  AddNotes(scene, state, style, frame);
  return scene;
}

}  // namespace

Scene BuildScene(const Simulation& state, GraphViews& views, int width, int height,
                 const SceneStyle& style) {
  const TextFrame frame{width, height, style.scale, style.textScale, style.numbersApart};
  Scene scene{width, height, style.palette.ground, {}};
  const double column = style.pixelColumns ? 1.0 / std::max(width, 1) : 0;
  std::vector<CurveSource> sources;
  std::vector<SceneCurve*> curves;
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    if (!GraphDrawn(graph, state)) continue;
    const PlotRange& range = ViewRange(graph, state, views[graph]);
    SceneGraph& drawn = scene.graphs.emplace_back(GraphScene(graph, state, range, style, frame));
    for (const GraphCurve& curve : GraphCurves(graph, state, style.palette)) {
      if (!curve.shown) continue;
      sources.push_back(
          {curve.count, curve.x, curve.samples, curve.mode, range, drawn.clip, column});
      drawn.curves.push_back({curve.colour, {}});
    }
  }
  // The curves' points are nearly all the work, shared out among the threads in one go.
  for (SceneGraph& graph : scene.graphs) {
    for (SceneCurve& curve : graph.curves) curves.push_back(&curve);
  }
  std::vector<Strips> strips = CurvesStrips(sources);
  for (size_t k = 0; k < curves.size(); ++k) curves[k]->strips = std::move(strips[k]);
  return scene;
}
