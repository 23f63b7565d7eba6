// The first few values of a long backward DFT, X_m = sum_i y_i e^(+2 pi i m i / L) for
// m = 0 .. count - 1 of real y_0 .. y_(L-1), by Bluestein's chirp: with m i = (m^2 + i^2 -
// (m - i)^2) / 2 the sum becomes a convolution, done with FFTs of a length with small factors
// only. FFTW plans such lengths at once, and a drag keeps the same one over many steps; a length
// L with a large prime factor costs FFTW's planner more than the transform, at every new L.
#pragma once

#include <fftw3.h>

#include <memory>
#include <vector>

// Whether L is long, but not very long, and has a factor that FFTW has no fast code for, so that
// the chirp costs less than planning L: a rule on L alone.
bool ChirpPays(int length);

class ChirpDft {
 public:
  // The chirps and the convolution's filter for L and count.
  ChirpDft(int length, int count);
  ~ChirpDft();
  ChirpDft(const ChirpDft&) = delete;
  ChirpDft& operator=(const ChirpDft&) = delete;

  int Length() const { return m_length; }
  int Count() const { return m_count; }
  // y, L values to be filled before Execute.
  double* Input() { return m_input.data(); }
  // X_0 .. X_(count-1) interleaved (re, im), the same whatever the thread count.
  const double* Execute();

 private:
  int m_length;
  int m_count;
  int m_convolution;  // the FFTs' length, at least L + count - 1
  std::vector<double> m_input;
  std::vector<double> m_chirp;  // e^(i pi k^2 / L) for k = 0 .. L - 1, interleaved
  fftw_complex* m_filter;       // the transform of conj(chirp), wrapped to negative k
  bool m_filterReady = false;   // the filter transformed yet
  fftw_complex* m_work;
  fftw_plan m_forward;
  fftw_plan m_backward;
  std::vector<double> m_output;
};
