#include "graph/gl/gl_painter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "graph/gl/gldraw.h"

namespace {

void SetColour(const Rgb& colour) {
  glColor3f(colour.r, colour.g, colour.b);
}

// Limits drawing to the pixels whose centres lie inside the rectangle (canvas fractions): the
// clip planes cut a line's centre, but its smoothed width would still reach a pixel beyond.
void ScissorTo(const GLint viewport[4], const PlotRect& clip) {
  const auto pixel = [](double fraction, int size) { return std::lround(fraction * size); };
  const long x0 = pixel(clip.left, viewport[2]), x1 = pixel(clip.right, viewport[2]);
  const long y0 = pixel(clip.bottom, viewport[3]), y1 = pixel(clip.top, viewport[3]);
  glScissor(viewport[0] + x0, viewport[1] + y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
}

void PaintAxes(const SceneGraph& graph) {
  SetColour(graph.ink);
  glLineWidth(graph.axisWidth);
  glBegin(GL_LINES);
  for (const CanvasPoint& p : graph.segments) glVertex2d(p.x, p.y);
  glEnd();
  glLineWidth(1);
}

void PaintText(const SceneText& text) {
  SetColour(text.colour);  // the raster position takes the colour
  glRasterPos2d(text.x, text.y);
  for (char16_t c : text.text) {
    if (c >= 1) DrawBitmapCharacter(text.font, c, text.glyphScale);
  }
}

// The raster stretched over its rectangle, each level a pixel block of the zoom's size.
void PaintImage(const SceneImage& image) {
  if (image.columns <= 0 || image.rows <= 0) return;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glRasterPos2d(image.rect.left, image.rect.bottom);
  glPixelZoom(
      static_cast<GLfloat>((image.rect.right - image.rect.left) * viewport[2] / image.columns),
      static_cast<GLfloat>((image.rect.top - image.rect.bottom) * viewport[3] / image.rows));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(image.columns, image.rows, GL_LUMINANCE, GL_UNSIGNED_BYTE, image.levels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelZoom(1, 1);
}

}  // namespace

void PaintCurve(const std::vector<std::vector<CanvasPoint>>& strips, const PlotRect& clip,
                double width) {
  if (strips.empty()) return;
  // The four planes that keep a curve inside its rectangle.
  const double planes[4][4] = {
      {-1, 0, 0, clip.right}, {1, 0, 0, -clip.left}, {0, -1, 0, clip.top}, {0, 1, 0, -clip.bottom}};
  for (int i = 0; i < 4; ++i) {
    glClipPlane(GL_CLIP_PLANE0 + i, planes[i]);
    glEnable(GL_CLIP_PLANE0 + i);
  }
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  ScissorTo(viewport, clip);
  glLineWidth(width);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // A software rasteriser takes a quarter of a second for the 800,000 points of the largest
  // setting; a few per pixel column draw the same picture.
  const double column = 1.0 / std::max(viewport[2], 1);
  for (const std::vector<CanvasPoint>& strip : strips) {
    glBegin(GL_LINE_STRIP);
    for (const CanvasPoint& p : ThinToColumns(strip, column)) glVertex2d(p.x, p.y);
    glEnd();
  }

  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  for (int i = 0; i < 4; ++i) glDisable(GL_CLIP_PLANE0 + i);
}

void PaintScene(const Scene& scene) {
  // The whole drawable becomes the unit square, origin at the bottom left.
  glViewport(0, 0, scene.width, scene.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  glClearColor(scene.ground.r, scene.ground.g, scene.ground.b, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const SceneGraph& graph : scene.graphs) {
    for (const SceneImage& image : graph.images) PaintImage(image);
    for (const SceneCurve& curve : graph.curves) {
      SetColour(curve.colour);
      PaintCurve(curve.strips, graph.clip, graph.curveWidth);
    }
    PaintAxes(graph);
    for (const SceneText& text : graph.texts) PaintText(text);
  }
  glFlush();
}
