/*
 * Checks the numeric helpers on small inputs worked out by hand: resampling onto an even grid,
 * smoothing a finished scan and undoing attenuation. The cases centre on the ends of the arrays
 * and on values that would leave the range of a double.
 */
#include "sim/signal_processing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Resample, EndsTakeTheOuterElementsAndInnerEndsExtrapolate) {
  // Four elements at 10, 11, 13, 16 carrying a straight line s = 2 omega + 1.
  const std::vector<double> omega = {10, 11, 13, 16};
  // The result has four points per element, at 9.25, 9.75 up to 16.75. The first would be 19.5 on
  // the line but takes the element's 21; the second is extrapolated to 20.5.
  std::vector<double> signal;
  for (double w : omega) signal.push_back(2 * w + 1);
  const double centre = 13;
  const double step = 2;  // grid points half a unit apart
  const std::vector<double> x = ResampleToEvenGrid(signal, omega, centre, step);
  ASSERT_EQ(x.size(), 16u);
  EXPECT_EQ(x.front(), signal.front());
  EXPECT_EQ(x.back(), signal.back());
  for (int i = 1; i < 15; ++i) {
    const double g = centre + (i - 7.5) * 0.5;
    EXPECT_DOUBLE_EQ(x[i], 2 * g + 1) << i;  // interpolated, or extrapolated past the ends
  }
}

TEST(Resample, RunningIndexOnlyMovesForwardOnAFoldedAxis) {
  // A span past twice the centre frequency folds the low end over; nothing is read outside.
  const std::vector<double> omega = {5, -3, 1, 2, 8};
  const std::vector<double> signal = {1, 2, 3, 4, 5};
  const std::vector<double> x = ResampleToEvenGrid(signal, omega, 2, 2);
  for (double v : x) EXPECT_TRUE(std::isfinite(v));
}

TEST(SmoothScan, MirrorsDifferentlyAtTheTwoEnds) {
  const std::vector<double> d = {1, 2, 4, 8, 16, 32};
  const std::vector<double> s = SmoothScan(d);
  // The weights 1/2, r3/2, 1, r3/2, 1/2 sum to 2 + r3, so a constant curve keeps its value.
  const double r3 = std::sqrt(3.0);
  const double total = 2 + r3;
  // The left end mirrors about the first point without repeating it; the right end repeats the
  // last point before turning back.
  EXPECT_NEAR(s[0], (d[2] / 2 + r3 / 2 * d[1] + d[0] + r3 / 2 * d[1] + d[2] / 2) / total, 1e-12);
  EXPECT_NEAR(s[5], (d[3] / 2 + r3 / 2 * d[4] + d[5] + r3 / 2 * d[5] + d[4] / 2) / total, 1e-12);
  EXPECT_NEAR(s[2], (d[0] / 2 + r3 / 2 * d[1] + d[2] + r3 / 2 * d[3] + d[4] / 2) / total, 1e-12);
}

TEST(SmoothScan, ShortCurvesStayInsideTheirPoints) {
  EXPECT_TRUE(SmoothScan({}).empty());
  EXPECT_NEAR(SmoothScan({7})[0], 7, 1e-12);
  const std::vector<double> two = SmoothScan({1, 3});
  EXPECT_EQ(two.size(), 2u);
  for (double v : two) EXPECT_TRUE(v > 1 && v < 3);
}

TEST(CorrectAttenuation, SaturatesInsteadOfOverflowing) {
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(CorrectAttenuation(6, 2), 3);
  EXPECT_EQ(CorrectAttenuation(1e-20, 0), max);
  // The quotient would be 1e600, past the largest double of about 1.8e308.
  EXPECT_EQ(CorrectAttenuation(1e300, 1e-300), max);
  EXPECT_EQ(CorrectAttenuation(0, 0), 0);
}
