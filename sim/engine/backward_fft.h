// An unnormalised, in-place, one-dimensional backward complex FFT: X_m = sum x_i e^(+2 pi i m i /
// L).
#pragma once

#include <fftw3.h>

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
