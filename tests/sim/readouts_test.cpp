#include "sim/readouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/sim/test_simulation.h"

namespace {

// A state to measure in: pulse, material index, measurement. A span of 0 leaves it linked to
// the bandwidth; a wide span samples the measured peak finely enough to read its width.
struct WidthCase {
  int wavelength;
  int bandwidth;
  const char* index;
  int octType;
  int span;
  int spread;
};

// The material emptied but for one narrow reflector at `depth` (m), measured again.
void MeasureLoneReflector(Simulation& s, double depth) {
  std::fill(s.m_scatter.begin(), s.m_scatter.end(), 0.0);
  const int j = static_cast<int>(std::lround(depth / s.m_depthStep));
  ASSERT_LT(j, s.m_materialCount);
  s.m_scatter[2 * j] = 1;
  s.UpdateScatter();
  s.UpdateMeasurement();
  s.RunScanToEnd();
}

class AxialResolutionOf : public testing::TestWithParam<WidthCase> {};

TEST_P(AxialResolutionOf, IsTheWidthOfALoneReflectorsMeasuredPeak) {
  const WidthCase& c = GetParam();
  TestSimulation t;
  Simulation& s = t.sim;
  s.SetNoiseLevel(-100);
  s.SetWavelength(c.wavelength);
  s.SetBandwidth(c.bandwidth);
  ASSERT_TRUE(s.SetRefractiveIndex(c.index));
  s.SetSpreadOver(c.spread);
  if (c.span > 0) {
    s.SetLinkCcdSpan(0);
    s.SetCcdSpan(c.span);
  }
  s.SetOctType(c.octType);
  const double readout = AxialResolution(s);
  const int at = s.m_measureCount / 2;
  MeasureLoneReflector(s, at * s.m_measureStep);
  const double measured = HalfWidth(s.m_measuredScatter, at) * s.m_measureStep;
  EXPECT_NEAR(readout / measured, 1, 0.02) << readout * 1e6 << " against " << measured * 1e6;
}

// Spectral-domain spans wide enough for five to fifteen samples across the peak, yet short of
// the centre frequency, beyond which the wavelength spread's resampling makes more peaks.
INSTANTIATE_TEST_SUITE_P(
    Bandwidths, AxialResolutionOf,
    testing::Values(WidthCase{650, 50, "1.0", 1, 400, 1}, WidthCase{650, 50, "1.0", 1, 400, 0},
                    WidthCase{650, 30, "1.4", 1, 400, 0}, WidthCase{650, 100, "1.0", 1, 400, 1},
                    WidthCase{1300, 50, "1.33", 1, 150, 0}, WidthCase{1300, 50, "1.0", 1, 150, 1},
                    WidthCase{840, 40, "1.5", 1, 250, 0}, WidthCase{650, 100, "1.0", 0, 0, 0},
                    WidthCase{500, 400, "1.0", 0, 0, 0}, WidthCase{1300, 100, "1.5", 0, 0, 0},
                    WidthCase{840, 20, "1.4", 0, 0, 0}));

// At the defaults the peak is 2.5 samples wide, too few to read its width off the curve; the
// readout is the peak's own, wider than the textbook's 1.86 microns and than the Gaussian's
// 3.71 without the window.
TEST(AxialResolution, AtTheDefaultsIsThePeakTheGraphShows) {
  TestSimulation t;
  EXPECT_NEAR(AxialResolution(t.sim) * 1e6, 4.26, 0.01);
  // Dividing by the pulse spectrum flattens it, and the window alone shapes the peak.
  t.sim.SetDividePulse(1);
  EXPECT_LT(AxialResolution(t.sim) / t.sim.m_measureStep, 2.2);
}

TEST(BandwidthInUse, IsTheSlidersUnlessHeld) {
  TestSimulation t;
  EXPECT_NEAR(BandwidthInUse(t.sim), 100, 1e-9);
  EXPECT_FALSE(t.sim.m_limitsReached.bandwidth);
  // At 650 nm the band stops growing at about 294 nm: 300 and 400 nm measure the same.
  t.sim.SetBandwidth(300);
  const double held = BandwidthInUse(t.sim);
  EXPECT_NEAR(held, 293.8, 0.1);
  EXPECT_TRUE(t.sim.m_limitsReached.bandwidth);
  EXPECT_EQ(t.view.limitNote, "Limit reached: bandwidth held at 294 nm");
  t.sim.SetBandwidth(400);
  EXPECT_DOUBLE_EQ(BandwidthInUse(t.sim), held);
}

TEST(MeasuredDepth, EndsWhereTheMeasuredCurveEnds) {
  TestSimulation t;
  EXPECT_DOUBLE_EQ(MeasuredDepth(t.sim), t.sim.m_measureAxis.back());
  EXPECT_NEAR(MeasuredDepth(t.sim) * 1e6, 147 * 1.6743243243243238, 1e-9);
}

}  // namespace
