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

void DrawText(unsigned font, double x, double y, const std::string& text) {
  DrawText(font, x, y, std::u16string(text.begin(), text.end()));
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

void DrawAxes(std::u16string title, std::u16string xName, std::u16string yName, double xmin,
              double xmax, double ymin, double ymax, double left, double bottom, double right,
              double top) {
  const double mid = (left + right) / 2;
  DrawText(Helvetica18, mid - 0.005 * title.size(), top + 0.01, title);

  const AxisMapping mapX(xmin, xmax, left, right);
  const std::vector<double> xTicks = AxisTicks(xmin, xmax);
  glBegin(GL_LINES);
  glVertex2d(left, bottom);
  glVertex2d(right, bottom);
  for (double t : xTicks) {
    glVertex2d(mapX(t), bottom - 0.01);
    glVertex2d(mapX(t), bottom);
  }
  glEnd();
  for (double t : xTicks) DrawText(Helvetica10, mapX(t) - 0.01, bottom - 0.03, TickText(t));
  DrawText(Helvetica10, mid - 0.05, bottom - 0.05, xName);

  const AxisMapping mapY(ymin, ymax, bottom, top);
  const std::vector<double> yTicks = AxisTicks(ymin, ymax);
  glBegin(GL_LINES);
  glVertex2d(left, bottom);
  glVertex2d(left, top);
  for (double t : yTicks) {
    glVertex2d(left - 0.01, mapY(t));
    glVertex2d(left, mapY(t));
  }
  glEnd();
  for (double t : yTicks) DrawText(Helvetica10, left - 0.04, mapY(t) - 0.01, TickText(t));
  DrawText(Helvetica10, left - 0.09, (bottom + top) / 2 - 0.01, yName);
}
