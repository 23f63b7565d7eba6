// A dense curve as PaintCurve draws it, a few points per pixel column, against the same curve
// drawn whole with the same line state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "graph/gl/gl_painter.h"
#include "tests/gldraw/gl_window.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

std::vector<unsigned char> ReadRed() {
  glFinish();
  std::vector<unsigned char> red(kWidth * kHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
  return red;
}

void Clear() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3d(1, 1, 1);
}

TEST(PaintCurveGl, ADenseCurveLooksAsIfDrawnWhole) {
  ASSERT_STREQ(OpenGlWindow(kWidth, kHeight), "");
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);

  // A spectrum-like curve of 160,000 samples, 600 to a pixel column: a slow swing, fast
  // ripples and noise, kept clear of the rectangle's edges.
  const int count = 160000;
  std::vector<double> x(count), y(count);
  std::srand(7);
  for (int i = 0; i < count; ++i) {
    x[i] = 0.1 + 0.8 * i / (count - 1);
    y[i] = 0.5 * std::sin(12 * x[i]) * std::cos(2000 * x[i]) +
           0.1 * (std::rand() / double(RAND_MAX) - 0.5);
  }
  const PlotRange range{0, 1, -1, 1};
  const PlotRect rect{0, 0, 1, 1};

  Clear();
  PaintCurve(CurveStrips(count, x.data(), y.data(), kLinear, range, rect), rect, 2);
  const std::vector<unsigned char> thinned = ReadRed();

  Clear();
  glLineWidth(2);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const auto& strip : CurveStrips(count, x.data(), y.data(), kLinear, range, rect)) {
    glBegin(GL_LINE_STRIP);
    for (const CanvasPoint& p : strip) glVertex2d(p.x, p.y);
    glEnd();
  }
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1);
  const std::vector<unsigned char> whole = ReadRed();
  CloseGlWindow();

  int lit = 0, differing = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    lit += whole[i] > 127;
    differing += std::abs(int(thinned[i]) - int(whole[i])) > 127;
  }
  ASSERT_GT(lit, kWidth * kHeight / 10) << "the curve should fill much of the window";
  EXPECT_LT(differing, lit / 100) << "of " << lit << " lit pixels";
}

}  // namespace
