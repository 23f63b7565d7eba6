// FFTW's plans as the engine makes them, and an unnormalised, in-place, one-dimensional backward
// complex FFT: X_m = sum x_i e^(+2 pi i m i / L).
#pragma once

#include <fftw3.h>

#include <future>
#include <memory>
#include <mutex>

#include "sim/engine/recent.h"

// FFTW's planner keeps shared tables and may run on one thread at a time; every plan of the
// engine is made and destroyed under this lock.
std::mutex& FftwPlannerLock();

// A plan of `length` points with FFTW_ESTIMATE, which picks the same algorithm for a length every
// time. A long length is planned for a fixed number of FFTW's jobs, which run on the thread pool
// whatever its size: the same plan, and so the same values, on any number of threads.
fftw_plan PlanFft(int length, fftw_complex* in, fftw_complex* out, int sign);
void DestroyFft(fftw_plan plan);

// Owns the FFTW buffer and plan, which are made and released together.
class BackwardFft {
 public:
  explicit BackwardFft(int length);
  ~BackwardFft();
  BackwardFft(const BackwardFft&) = delete;
  BackwardFft& operator=(const BackwardFft&) = delete;

  int Length() const { return m_length; }
  fftw_complex* Data() { return m_buffer; }
  void Execute() { fftw_execute(m_plan); }

 private:
  int m_length;
  fftw_complex* m_buffer;
  fftw_plan m_plan;
};

// The transforms of the last few lengths used, so that a recomputation at a length seen lately
// plans nothing: FFTW_ESTIMATE picks the same algorithm for a length every time, so a kept plan
// computes exactly what a new one would.
class RecentBackwardFfts {
 public:
  explicit RecentBackwardFfts(int kept) : m_recent(kept) {}
  // Starts planning that length on a thread of its own unless it is kept, so that the plan is
  // ready when asked for while the caller does other work; FFTW_ESTIMATE plans a length the same
  // whichever thread plans it.
  void PlanAside(int length);
  // The transform of that length, kept, planned aside or made; it becomes the most recent.
  std::shared_ptr<BackwardFft> OfLength(int length);
  void Clear();

 private:
  Recent<int, BackwardFft> m_recent;
  int m_asideLength = 0;
  std::future<std::shared_ptr<BackwardFft>> m_aside;
};
