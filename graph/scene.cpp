#include "graph/scene.h"

#include <algorithm>

#include "graph/scene_notes.h"

namespace {

SceneGraph GraphScene(GraphId graph, const Simulation& state, const PlotRange& range,
                      const SceneStyle& style, const TextFrame& frame) {
  const double lineScale = frame.GlyphScale();
  const double column = style.pixelColumns ? 1.0 / std::max(frame.width, 1) : 0;
  SceneGraph scene{graph, GraphRect(graph), 2 * lineScale, {}, {}, style.palette.ink, lineScale, {},
                   {}};
  for (const GraphCurve& curve : GraphCurves(graph, state, style.palette)) {
    if (!curve.shown) continue;
    scene.curves.push_back({curve.colour, CurveStrips(curve.count, curve.x, curve.samples,
                                                      curve.mode, range, scene.clip, column)});
  }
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
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    if (!GraphDrawn(graph, state)) continue;
    const PlotRange& range = ViewRange(graph, state, views[graph]);
    scene.graphs.push_back(GraphScene(graph, state, range, style, frame));
  }
  return scene;
}
