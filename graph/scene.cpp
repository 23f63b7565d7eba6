#include "graph/scene.h"

#include <GL/gl.h>

#include "graph/plot.h"

namespace {

void SetColour(const Rgb& colour) {
  glColor3f(colour.r, colour.g, colour.b);
}

void DrawGraph(GraphId graph, const Simulation& state, GraphView& view, const SceneStyle& style) {
  if (!GraphDrawn(graph, state)) return;
  const PlotRange& r = ViewRange(graph, state, view);
  const PlotRect rect = GraphRect(graph);
  for (const GraphCurve& curve : GraphCurves(graph, state, style.palette)) {
    SetColour(curve.colour);
    if (curve.shown) {
      PlotCurve(curve.count, curve.x, curve.samples, r.xmin, r.xmax, r.ymin, r.ymax, rect.left,
                rect.bottom, rect.right, rect.top, curve.mode, style.scale);
    }
  }
  SetColour(style.palette.ink);
  DrawAxes(LayOutAxes(graph, r), style.scale);
}

}  // namespace

void DrawScene(const Simulation& state, GraphViews& views, int width, int height,
               const SceneStyle& style) {
  // The whole drawable becomes the unit square, origin at the bottom left.
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  const Rgb& ground = style.palette.ground;
  glClearColor(ground.r, ground.g, ground.b, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    DrawGraph(graph, state, views[graph], style);
  }
  glFlush();
}
