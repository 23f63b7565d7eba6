#include "sim/scan_slice.h"

#include <algorithm>

#include "sim/simulation.h"

void MeasureScanSlice(Simulation& sim) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  sim.MeasureTdPoints([&] { return Clock::now() - start < kScanSliceTime; });
}

int ScanSlices::Due(const Simulation& sim, Clock::time_point now) const {
  const double share = std::chrono::duration<double>(now - m_start) / kRealTimeScanTime;
  return std::min(m_startPoint + static_cast<int>(share * sim.m_measureCount) + 1,
                  sim.m_measureCount);
}

void ScanSlices::Measure(Simulation& sim, Clock::time_point now) {
  if (!sim.m_realTimeScan) {
    m_startPoint = -1;
    MeasureScanSlice(sim);
  } else {
    // A new scan, or one that has just gone real time, starts the pace where it stands.
    if (m_startPoint < 0 || sim.m_tdPoint < m_lastPoint) {
      m_start = now;
      m_startPoint = sim.m_tdPoint;
    }
    const int due = Due(sim, now);
    if (sim.m_tdPoint < due) {
      sim.MeasureTdPoints(
          [&] { return sim.m_tdPoint < due && Clock::now() - now < kScanSliceTime; });
    }
  }
  m_lastPoint = sim.m_tdPoint;
}

std::chrono::milliseconds ScanSlices::Wait(const Simulation& sim, Clock::time_point now) const {
  if (!sim.m_realTimeScan || m_startPoint < 0) return std::chrono::milliseconds(0);
  // The moment the point after those done falls due, at the earliest one gap from now; a scan
  // behind its pace goes on at once.
  const auto next = m_start + std::chrono::microseconds(kRealTimeScanTime) *
                                  (sim.m_tdPoint - m_startPoint) / std::max(sim.m_measureCount, 1);
  if (next <= now) return std::chrono::milliseconds(0);
  return std::max(kRealTimeSliceGap, std::chrono::ceil<std::chrono::milliseconds>(next - now));
}
