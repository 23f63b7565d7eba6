/*
 * Times a scan slice by slice on a steady clock until the view reports it over.
 */
#include "bench/scan_slices.h"

#include <chrono>

#include "sim/scan_slice.h"

std::vector<double> RunScanInSlices(Simulation& sim, const SimulationView& view) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> slices;
  // A scan not active at entry gives an empty result.
  while (view.IsScanActive()) {
    const Clock::time_point start = Clock::now();
    MeasureScanSlice(sim);
    slices.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return slices;
}
