// One slice of the time-domain scan as the window and the page run it in their idle time:
// points until the slice's time is up, then the picture is shown again.
#pragma once

#include <chrono>

class Simulation;

constexpr std::chrono::milliseconds kScanSliceTime{50};
// A scan in real time (Simulation::m_realTimeScan) takes this long, whatever its depth.
constexpr std::chrono::milliseconds kRealTimeScanTime{5000};
// Between the slices of a scan in real time, so that each shows a few new points.
constexpr std::chrono::milliseconds kRealTimeSliceGap{20};

// Computes points of the armed scan until kScanSliceTime has passed (and then the spectrum of
// its last point).
void MeasureScanSlice(Simulation& sim);

// The slices of one front end's scans, as fast as they compute or at the real-time pace.
class ScanSlices {
 public:
  using Clock = std::chrono::steady_clock;

  // One slice at `now`: as MeasureScanSlice, but in real time only up to the points the pace
  // has reached since the scan began (or went real time), and none before the next is due.
  void Measure(Simulation& sim, Clock::time_point now = Clock::now());
  // How long the front end waits before the next slice: zero but in real time.
  std::chrono::milliseconds Wait(const Simulation& sim, Clock::time_point now = Clock::now()) const;

 private:
  // The points due at `now` at the pace counted from m_start.
  int Due(const Simulation& sim, Clock::time_point now) const;

  Clock::time_point m_start;
  int m_startPoint = -1;  // where the pace started counting; -1 while not in real time
  int m_lastPoint = 0;    // the scan's point after the last slice, to see it restart
};
