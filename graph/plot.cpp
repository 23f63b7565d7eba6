#include "plot.h"

#include <GL/gl.h>

#include <vector>

#include "gldraw.h"

namespace {

// The four planes that keep a curve inside its rectangle; PlotCurve rewrites the last terms.
double g_clipPlanes[4][4] = {{-1, 0, 0, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 1, 0, 0}};

void DrawText(unsigned font, double x, double y, const std::u16string& text) {
  glRasterPos2d(x, y);
  for (char16_t c : text) glutBitmapCharacter(font, c);
}

}  // namespace

void PlotCurve(int count, const double* x, const double* samples, double xmin, double xmax,
               double ymin, double ymax, double left, double bottom, double right, double top,
               CurveMode mode) {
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
  glLineWidth(2);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  for (const std::vector<CanvasPoint>& strip : strips) {
    glBegin(GL_LINE_STRIP);
    for (const CanvasPoint& p : strip) glVertex2d(p.x, p.y);
    glEnd();
  }

  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1);
  glDisable(GL_BLEND);
  for (int i = 0; i < 4; ++i) glDisable(GL_CLIP_PLANE0 + i);
}

void DrawAxes(const AxesLayout& layout) {
  glBegin(GL_LINES);
  for (const CanvasPoint& p : layout.segments) glVertex2d(p.x, p.y);
  glEnd();
  for (const AxisText& t : layout.texts) {
    DrawText(t.size == kTitleText ? Helvetica18 : Helvetica10, t.x, t.y, t.text);
  }
}
