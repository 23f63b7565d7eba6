#include "sim/engine/backward_fft.h"

#include <algorithm>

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

std::shared_ptr<BackwardFft> RecentBackwardFfts::OfLength(int length) {
  auto kept = std::find_if(m_recent.begin(), m_recent.end(),
                           [&](const auto& transform) { return transform->Length() == length; });
  if (kept == m_recent.end()) {
    if (static_cast<int>(m_recent.size()) >= m_kept) m_recent.pop_back();
    kept = m_recent.insert(m_recent.end(), std::make_shared<BackwardFft>(length));
  }
  std::rotate(m_recent.begin(), kept, kept + 1);
  return m_recent.front();
}
