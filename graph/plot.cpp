#include "graph/plot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graph/gldraw.h"

namespace {

// The four planes that keep a curve inside its rectangle; PlotCurve rewrites the last terms.
double g_clipPlanes[4][4] = {{-1, 0, 0, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 1, 0, 0}};

void DrawText(unsigned font, double x, double y, const std::u16string& text, int scale) {
  glRasterPos2d(x, y);
  for (char16_t c : text) DrawBitmapCharacter(font, c, scale);
}

// Limits drawing to the pixels whose centres lie inside the rectangle (canvas fractions): the
// clip planes cut a line's centre, but its smoothed width would still reach a pixel beyond.
void ScissorTo(const GLint viewport[4], double left, double bottom, double right, double top) {
  const auto pixel = [](double fraction, int size) { return std::lround(fraction * size); };
  const long x0 = pixel(left, viewport[2]), x1 = pixel(right, viewport[2]);
  const long y0 = pixel(bottom, viewport[3]), y1 = pixel(top, viewport[3]);
  glScissor(viewport[0] + x0, viewport[1] + y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
}

}  // namespace

void PlotCurve(int count, const double* x, const double* samples, double xmin, double xmax,
               double ymin, double ymax, double left, double bottom, double right, double top,
               CurveMode mode, int scale) {
  if (count < 2) return;
  const std::vector<std::vector<CanvasPoint>> strips =
      CurveStrips(count, x, samples, mode, {xmin, xmax, ymin, ymax}, {left, bottom, right, top});

  g_clipPlanes[0][3] = right;
  g_clipPlanes[1][3] = -left;
  g_clipPlanes[2][3] = top;
  g_clipPlanes[3][3] = -bottom;
  for (int i = 0; i < 4; ++i) {
    glClipPlane(GL_CLIP_PLANE0 + i, g_clipPlanes[i]);
    glEnable(GL_CLIP_PLANE0 + i);
  }
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  ScissorTo(viewport, left, bottom, right, top);
  glLineWidth(2 * scale);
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

void DrawAxes(const AxesLayout& layout, int scale) {
  glLineWidth(scale);
  glBegin(GL_LINES);
  for (const CanvasPoint& p : layout.segments) glVertex2d(p.x, p.y);
  glEnd();
  glLineWidth(1);
  for (const AxisText& t : layout.texts) {
    DrawText(t.size == kTitleText ? Helvetica18 : Helvetica10, t.x, t.y, t.text, scale);
  }
}
