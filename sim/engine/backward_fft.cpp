#include "sim/engine/backward_fft.h"

#include <system_error>

std::mutex& FftwPlannerLock() {
  static std::mutex lock;
  return lock;
}

BackwardFft::BackwardFft(int length)
    : m_length(length),
      m_buffer(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * length))) {
  // Planning with FFTW_ESTIMATE leaves the buffer alone, so it may be filled afterwards.
  const std::lock_guard<std::mutex> lock(FftwPlannerLock());
  m_plan = fftw_plan_dft_1d(length, m_buffer, m_buffer, FFTW_BACKWARD, FFTW_ESTIMATE);
}

BackwardFft::~BackwardFft() {
  {
    const std::lock_guard<std::mutex> lock(FftwPlannerLock());
    fftw_destroy_plan(m_plan);
  }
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
