// The scan's slices in real time: the pace of points against the clock, restarts, and the
// finished curve, which is the fast scan's.
#include <gtest/gtest.h>

#include "sim/scan_slice.h"
#include "tests/sim/test_simulation.h"

namespace {
using Clock = ScanSlices::Clock;
using std::chrono::milliseconds;

struct RealTimeScan : TestSimulation {
  RealTimeScan() {
    sim.m_realTimeScan = true;
    sim.SetOctType(0);
  }
  ScanSlices slices;
  const Clock::time_point start = Clock::now();
};
}  // namespace

TEST(ScanPace, PointsFollowTheClockToTheWholeScanAtItsTime) {
  RealTimeScan t;
  const int count = t.sim.m_measureCount;
  ASSERT_EQ(count, 1538);
  // At each moment, the points due: one at the start, a share of the depth after that.
  const struct {
    int ms;
    int points;
  } pace[] = {{0, 1}, {0, 1}, {1000, count / 5 + 1}, {2500, count / 2 + 1}, {4990, 1535}};
  for (const auto& [ms, points] : pace) {
    t.slices.Measure(t.sim, t.start + milliseconds(ms));
    EXPECT_EQ(t.sim.m_tdPoint, points) << ms << " ms";
    EXPECT_TRUE(t.view.scanActive);
    // The next slice comes when its first point falls due, a few points later at the least.
    const milliseconds wait = t.slices.Wait(t.sim, t.start + milliseconds(ms));
    EXPECT_GE(wait, kRealTimeSliceGap) << ms << " ms";
    EXPECT_LE(wait, kRealTimeSliceGap + milliseconds(4)) << ms << " ms";
  }
  t.slices.Measure(t.sim, t.start + kRealTimeScanTime);
  EXPECT_EQ(t.sim.m_tdPoint, count);
  EXPECT_FALSE(t.view.scanActive);

  TestSimulation fast;
  fast.sim.SetOctType(0);
  fast.sim.RunScanToEnd();
  EXPECT_EQ(t.sim.m_measuredScatter, fast.sim.m_measuredScatter);
  EXPECT_EQ(t.sim.m_interferenceSpectrum, fast.sim.m_interferenceSpectrum);
}

TEST(ScanPace, ScanBehindItsPaceGoesOnAtOnce) {
  RealTimeScan t;
  t.slices.Measure(t.sim, t.start);
  EXPECT_EQ(t.slices.Wait(t.sim, t.start + milliseconds(1000)), milliseconds(0));
}

TEST(ScanPace, RestartedOrSwitchedScanCountsItsPaceFromThere) {
  RealTimeScan t;
  t.slices.Measure(t.sim, t.start);
  t.slices.Measure(t.sim, t.start + milliseconds(2500));
  ASSERT_GT(t.sim.m_tdPoint, 700);
  // A change of a control arms the scan again: it starts over at its own first point.
  t.sim.SetNoiseLevel(-40);
  ASSERT_EQ(t.sim.m_tdPoint, 0);
  t.slices.Measure(t.sim, t.start + milliseconds(2600));
  EXPECT_EQ(t.sim.m_tdPoint, 1);

  // Fast from here, then real time again half-way: the pace counts from the point reached.
  t.sim.m_realTimeScan = false;
  t.slices.Measure(t.sim, t.start + milliseconds(2700));
  const int reached = t.sim.m_tdPoint;
  ASSERT_GT(reached, 1);
  t.sim.m_realTimeScan = true;
  if (!t.view.scanActive) return;  // a fast machine finished it in one slice
  t.slices.Measure(t.sim, t.start + milliseconds(3000));
  EXPECT_EQ(t.sim.m_tdPoint, reached + 1);
  EXPECT_EQ(t.slices.Wait(t.sim, t.start + milliseconds(3000)), kRealTimeSliceGap);
}

TEST(ScanPace, FastScanNeverWaits) {
  TestSimulation t;
  t.sim.SetOctType(0);
  ScanSlices slices;
  slices.Measure(t.sim);
  EXPECT_GT(t.sim.m_tdPoint, 1);
  EXPECT_EQ(slices.Wait(t.sim), milliseconds(0));
}
