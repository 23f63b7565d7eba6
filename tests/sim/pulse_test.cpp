#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/signal_processing.h"
#include "tests/sim/test_simulation.h"

namespace {
// The curve read at x between its samples, along an ascending axis.
double Interpolated(const std::vector<double>& axis, const std::vector<double>& curve, double x) {
  const size_t i = std::upper_bound(axis.begin(), axis.end(), x) - axis.begin();
  const double t = (x - axis[i - 1]) / (axis[i] - axis[i - 1]);
  return curve[i - 1] + t * (curve[i] - curve[i - 1]);
}

// How far apart the pulse's first and last samples above a hundredth of its peak lie, in metres.
double PulseLength(const Simulation& s) {
  const double peak = Peak(s.m_pulse);
  const auto above = [peak](double v) { return std::fabs(v) > peak / 100; };
  const auto first = std::find_if(s.m_pulse.begin(), s.m_pulse.end(), above);
  const auto last = std::find_if(s.m_pulse.rbegin(), s.m_pulse.rend(), above);
  return s.m_pulseAxis[s.m_pulse.rend() - last - 1] - s.m_pulseAxis[first - s.m_pulse.begin()];
}
}  // namespace

TEST(HannWindow, GivesTheSymmetricWindowWithoutZeroEnds) {
  const std::vector<double> even = HannWindow(6);
  // The values are sin^2(pi (i + 1) / (n + 1)), so for n = 6 the first is sin^2(pi / 7) = 0.188
  // and neither end reaches zero.
  const double expected[] = {0.1882550990706332, 0.6112604669781572, 0.9504844339512095};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(even[i], expected[i]);
    EXPECT_EQ(even[5 - i], even[i]);
  }
  const std::vector<double> odd = HannWindow(5);
  const double expectedOdd[] = {0.25, 0.75, 1, 0.75, 0.25};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(odd[i], expectedOdd[i]);
  EXPECT_TRUE(HannWindow(0).empty());
}

TEST(Pulse, DefaultPulsePeaksAtDepthZeroWithAQuarterPeriodStep) {
  TestSimulation t;
  const Simulation& s = t.sim;
  ASSERT_EQ(s.m_pulseCount, 194);
  EXPECT_DOUBLE_EQ(s.m_pulseAxis.front(), -1.57625e-5);
  EXPECT_DOUBLE_EQ(s.m_pulseAxis.back(), 1.56e-5);
  // Sample 97 is depth 0, and the samples lie a quarter of the 650 nm wavelength apart.
  EXPECT_EQ(s.m_pulseAxis[97], 0);
  EXPECT_DOUBLE_EQ(s.m_pulseAxis[98] - s.m_pulseAxis[97], 650e-9 / 4);
  EXPECT_NEAR(s.m_pulse[97], 0.0410738, 1e-7);
  EXPECT_NEAR(s.m_pulse[98], 3.5e-6, 0.1e-6);
  EXPECT_NEAR(s.m_pulse[99], -0.0402, 1e-4);
  for (int i = 0; i < s.m_pulseCount; ++i) EXPECT_LE(std::fabs(s.m_pulse[i]), s.m_pulse[97]);
}

TEST(Pulse, IsSymmetricAboutDepthZero) {
  for (int bandwidth : {100, 37, 400}) {
    TestSimulation t;
    t.sim.SetBandwidth(bandwidth);
    const int h = t.sim.m_pulseCount / 2;
    // Sample 0 has no partner, since its mirror 2h lies past the end.
    for (int i = 1; i < h; ++i) ASSERT_EQ(t.sim.m_pulse[h - i], t.sim.m_pulse[h + i]) << i;
  }
}

TEST(Pulse, SpectrumIsAQuarterAtTheBandEdgesAndJustBelowOneInside) {
  TestSimulation t;
  const Simulation& s = t.sim;
  for (const double edge : {s.m_centreFrequency - s.m_angularBandwidth / 2,
                            s.m_centreFrequency + s.m_angularBandwidth / 2}) {
    EXPECT_NEAR(Interpolated(s.m_frequencyAxis, s.m_pulseSpectrum, edge), 0.25, 1e-3) << edge;
  }
  double peak = 0;
  for (double p : s.m_pulseSpectrum) peak = std::max(peak, p);
  EXPECT_NEAR(peak, 0.9999994965, 1e-10);
}

// Half the bandwidth, twice the pulse: its samples and its length in depth.
TEST(Pulse, NarrowerBandwidthGivesALongerPulse) {
  TestSimulation wide;
  TestSimulation narrow;
  narrow.sim.SetBandwidth(50);
  EXPECT_EQ(narrow.sim.m_pulseCount, 390);
  EXPECT_NEAR(PulseLength(narrow.sim) / PulseLength(wide.sim), 2, 0.1);
}
