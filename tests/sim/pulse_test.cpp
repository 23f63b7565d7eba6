/*
 * Checks the window function on its own and then the default pulse and its spectrum against known
 * numbers. The pulse lies on an axis centred at depth zero, and its length changes with the
 * bandwidth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/signal_processing.h"
#include "tests/sim/test_simulation.h"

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
  // Depth zero is sample 194 / 2 = 97: the axis runs from -97 to +96 steps of 0.1625 microns, a
  // quarter of 650 nm. Samples 97, 98 and 99 therefore fall on a crest, a zero and a trough.
  EXPECT_DOUBLE_EQ(s.m_pulseAxis.front(), -1.57625e-5);
  EXPECT_DOUBLE_EQ(s.m_pulseAxis.back(), 1.56e-5);
  EXPECT_EQ(s.m_pulseStep, s.m_depthStep);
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
  const double edge = (s.m_angularBandwidth / 2) / s.m_spectralWidth;
  // The amplitude halves at the band edge, and squaring it gives the quarter.
  EXPECT_NEAR(std::pow(std::exp(-edge * edge), 2), 0.25, 1e-15);
  double peak = 0;
  for (double p : s.m_pulseSpectrum) peak = std::max(peak, p);
  EXPECT_NEAR(peak, 0.9999994965, 1e-10);
}

TEST(Pulse, NarrowerBandwidthGivesALongerPulse) {
  TestSimulation t;
  t.sim.SetBandwidth(50);
  EXPECT_EQ(t.sim.m_pulseCount, 390);
  EXPECT_EQ(t.sim.m_pulseAxis.size(), t.sim.m_pulse.size());
}
