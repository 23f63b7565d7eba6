#include "bench/scan_slices.h"

#include <chrono>

std::vector<double> RunScanInSlices(Simulation& sim, const SimulationView& view) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> slices;
  while (view.IsScanActive()) {
    const Clock::time_point start = Clock::now();
    sim.MeasureTdPoints([&] { return Clock::now() - start < std::chrono::milliseconds(50); });
    slices.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return slices;
}
