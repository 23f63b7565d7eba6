#include "sim/engine/backward_fft.h"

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
