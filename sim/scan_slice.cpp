#include "sim/scan_slice.h"

#include "sim/simulation.h"

void MeasureScanSlice(Simulation& sim) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  sim.MeasureTdPoints([&] { return Clock::now() - start < kScanSliceTime; });
}
