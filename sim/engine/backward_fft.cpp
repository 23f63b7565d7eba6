#include "sim/engine/backward_fft.h"

#include <system_error>

#include "sim/threads.h"

#ifdef TOMOVEIL_FFTW_THREADS
namespace {
// From this length on a transform's loops pay for being spread over threads.
constexpr int kLeastThreadedLength = 1 << 17;
// The jobs a long transform is cut into: as many as a laptop or a workstation has processors; the
// pool shares them out among the threads it has.
constexpr int kJobs = 16;

// FFTW's parallel loops, run as tasks of the pool.
void RunJobs(void* (*work)(char*), char* jobData, size_t jobSize, int jobs, void*) {
  ParallelFor(jobs, SumThreads(), [&](int j) { work(jobData + jobSize * j); });
}
}  // namespace
#endif

namespace {
// Below this length FFTW's plain codelets serve: their arithmetic is the same on every
// processor and in the browser, where each SIMD set rounds in its own way.
constexpr int kLeastSimdLength = 1 << 14;
}  // namespace

std::mutex& FftwPlannerLock() {
  static std::mutex lock;
  return lock;
}

fftw_plan PlanFft(int length, fftw_complex* in, fftw_complex* out, int sign) {
  const std::lock_guard<std::mutex> lock(FftwPlannerLock());
#ifdef TOMOVEIL_FFTW_THREADS
  static const bool threads = [] {
    if (fftw_init_threads() == 0) return false;
    fftw_threads_set_callback(RunJobs, nullptr);
    return true;
  }();
  // Planning with one thread is planning as the library without threads plans.
  fftw_plan_with_nthreads(threads && length >= kLeastThreadedLength ? kJobs : 1);
#endif
  const unsigned simd = length < kLeastSimdLength ? FFTW_NO_SIMD : 0;
  return fftw_plan_dft_1d(length, in, out, sign, FFTW_ESTIMATE | simd);
}

void DestroyFft(fftw_plan plan) {
  const std::lock_guard<std::mutex> lock(FftwPlannerLock());
  fftw_destroy_plan(plan);
}

BackwardFft::BackwardFft(int length)
    : m_length(length),
      m_buffer(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * length))),
      // Planning with FFTW_ESTIMATE leaves the buffer alone, so it may be filled afterwards.
      m_plan(PlanFft(length, m_buffer, m_buffer, FFTW_BACKWARD)) {}

BackwardFft::~BackwardFft() {
  DestroyFft(m_plan);
  fftw_free(m_buffer);
}

void RecentBackwardFfts::PlanAside(int length) {
  if (m_recent.Holds(length) || (m_aside.valid() && m_asideLength == length)) return;
#ifdef __EMSCRIPTEN__
  // A page's thread beyond those its pool started waits for the page to start a worker, if it
  // has threads at all: OfLength plans the length when asked.
  return;
#endif
  try {
    m_aside =
        std::async(std::launch::async, [length] { return std::make_shared<BackwardFft>(length); });
    m_asideLength = length;
  } catch (const std::system_error&) {
    // No thread to spare: OfLength plans it when asked.
  }
}

std::shared_ptr<BackwardFft> RecentBackwardFfts::OfLength(int length) {
  return m_recent.Of(length, [&] {
    if (m_aside.valid() && m_asideLength == length) return m_aside.get();
    return std::make_shared<BackwardFft>(length);
  });
}

void RecentBackwardFfts::Clear() {
  m_recent.Clear();
  if (m_aside.valid()) m_aside.get();
}
