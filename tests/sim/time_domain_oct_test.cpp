#include <gtest/gtest.h>

#include <cmath>

#include "sim/random.h"
#include "sim/signal_processing.h"
#include "tests/sim/test_simulation.h"

namespace {
// The base has already made a spectral measurement; switching the type arms a scan at point 0.
struct TimeDomain : TestSimulation {
  TimeDomain() { sim.SetOctType(0); }
};
}  // namespace

TEST(TimeDomainOct, DefaultScanRunsToEveryPointThenSmooths) {
  TimeDomain t;
  ASSERT_EQ(t.sim.m_spectrumCount, 194);
  ASSERT_EQ(t.sim.m_measureCount, 1538);
  std::vector<double> raw;
  while (t.view.scanActive) {
    t.sim.MeasureTdPoint();
    // Taken with 1537 points measured and the last still zero, the latest moment at which the
    // curve is raw.
    if (t.sim.m_tdPoint == t.sim.m_measureCount - 1) raw = t.sim.m_measuredScatter;
  }
  EXPECT_EQ(t.sim.m_tdPoint, 1538);
  // The whole curve is replaced by its smoothed form; away from the last point (not seen raw)
  // it is the smoothing of the raw curve.
  const std::vector<double> smoothed = SmoothScan(raw);
  // Smoothing reaches two points ahead, so c = 1534 is the last that does not use point 1537.
  for (int c = 0; c < 1538 - 3; ++c) EXPECT_DOUBLE_EQ(t.sim.m_measuredScatter[c], smoothed[c]) << c;
}

TEST(TimeDomainOct, UnfinishedCurveIsZeroBeyondTheNextPoint) {
  TimeDomain t;
  for (int i = 0; i < 10; ++i) t.sim.MeasureTdPoint();
  EXPECT_EQ(t.sim.m_tdPoint, 10);
  for (int c = 0; c < 10; ++c) EXPECT_GT(t.sim.m_measuredScatter[c], 0);
  for (int c = 10; c < t.sim.m_measureCount; ++c) ASSERT_EQ(t.sim.m_measuredScatter[c], 0);
  EXPECT_TRUE(t.view.scanActive);
}

// Past the material by more than half a pulse no scatterer is in reach: only noise, corrected.
TEST(TimeDomainOct, PointsBeyondTheMaterialAreCorrectedNoise) {
  TimeDomain t;
  t.sim.SetLinkImagingDepth(0);
  t.sim.SetImagingDepth(400);
  const int h = t.sim.m_pulseCount / 2;
  const int firstEmpty = t.sim.m_materialCount + h;
  const int count = firstEmpty + 20;
  ASSERT_LT(count, t.sim.m_measureCount);
  while (t.sim.m_tdPoint < count) t.sim.MeasureTdPoint();
  RandomGenerator random;
  random.SeedRandom(1);
  for (int c = 0; c < count; ++c) {
    const double noise = (random.NextRandom() / 32767.0) * 1e-6;
    if (c < firstEmpty) continue;
    EXPECT_DOUBLE_EQ(t.sim.m_measuredScatter[c], noise / std::pow(t.sim.m_measureStepGain, 2 * c))
        << c;
  }
  for (int k = 0; k < t.sim.m_spectrumCount; ++k) EXPECT_EQ(t.sim.m_interferenceSpectrum[k], 0);
}

TEST(TimeDomainOct, AnyParameterChangeRestartsTheScanButDisplaySwitchesDoNot) {
  TimeDomain t;
  for (int i = 0; i < 25; ++i) t.sim.MeasureTdPoint();
  t.sim.SetShowMaterial(0);
  EXPECT_EQ(t.sim.m_tdPoint, 25);
  EXPECT_TRUE(t.view.scanActive);
  t.sim.SetNoiseLevel(-50);
  EXPECT_EQ(t.sim.m_tdPoint, 0);
  EXPECT_TRUE(t.view.scanActive);
  for (double d : t.sim.m_measuredScatter) ASSERT_EQ(d, 0);
  t.sim.SetOctType(1);
  EXPECT_FALSE(t.view.scanActive);
}

TEST(TimeDomainOct, SliceStopsWhenAskedAndEndsWithARepaint) {
  TimeDomain t;
  int asked = 0;
  // The callback is asked before each point: it agrees 100 times and the 101st call stops the
  // slice.
  t.sim.MeasureTdPoints([&] { return ++asked <= 100; });
  EXPECT_EQ(t.sim.m_tdPoint, 100);
  const int repaints = t.view.repaints;
  t.sim.RunScanToEnd();
  EXPECT_FALSE(t.view.scanActive);
  EXPECT_EQ(t.sim.m_tdPoint, t.sim.m_measureCount);
  EXPECT_EQ(t.view.repaints, repaints + 1);
  for (double d : t.sim.m_measuredScatter) EXPECT_TRUE(std::isfinite(d) && d > 0);
}

TEST(TimeDomainOct, ScanOfTheSameSeedIsTheSame) {
  // One generator serves the whole program, so the second scan is armed after the first ends.
  TimeDomain a;
  a.sim.RunScanToEnd();
  TimeDomain b;
  b.sim.RunScanToEnd();
  EXPECT_EQ(a.sim.m_measuredScatter, b.sim.m_measuredScatter);
  EXPECT_EQ(a.sim.m_interferenceSpectrum, b.sim.m_interferenceSpectrum);
}

// A finished scan's count goes with it: after Reset or a return to spectral-domain the state is
// the one its settings give, as a saved file replays it.
TEST(TimeDomainOct, NoCountOfAFinishedScanSurvivesResetOrSpectralDomain) {
  const std::pair<const char*, void (*)(Simulation&)> leaving[] = {
      {"reset", [](Simulation& s) { s.RestoreDefaults(); }},
      {"spectral-domain", [](Simulation& s) { s.SetOctType(1); }}};
  for (const auto& [name, leave] : leaving) {
    TimeDomain t;
    t.sim.RunScanToEnd();
    ASSERT_EQ(t.sim.m_tdPoint, t.sim.m_measureCount);
    leave(t.sim);
    EXPECT_EQ(t.sim.m_tdPoint, TestSimulation().sim.m_tdPoint) << name;
  }
}
