// The first few values of a long backward DFT, X_m = sum_i y_i e^(+2 pi i m i / L) for
// m = 0 .. count - 1 of real y_0 .. y_(L-1), by Bluestein's chirp: with m i = (m^2 + i^2 -
// (m - i)^2) / 2 the sum becomes a convolution, done with FFTs of a length with small factors
// only, whose plans serve every L that rounds up to the same length. A length L with a large
// prime factor costs FFTW's planner more than the transform, at every new L.
//
// An even L is halved first: z_a = y_2a + i y_(2a+1) has the transform Z of L/2 points, and
// X_m = E_m + e^(i pi m / (L/2)) O_m with E_m = (Z_m + conj Z_-m) / 2 and O_m = (Z_m - conj Z_-m)
// / 2i, the transforms of the even and the odd points; so the chirp computes Z_m for m from
// -(count - 1) to count - 1 over half the points.
#pragma once

#include <fftw3.h>

#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "sim/engine/recent.h"

struct ConvolutionPlans;

// Whether L is long and has a factor that FFTW has no fast code for, so that the chirp costs less
// than planning L: a rule on L alone.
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
  // e^(i pi t / h) for a whole t, from two short tables of roots.
  void Root(long long t, double* out) const;
  void FillFilter();
  // X_m from the chirp's Z_first .. Z_(first + outputs - 1), held in `work`.
  void Finish(const fftw_complex* work);

  int m_length;
  int m_count;
  bool m_halved;   // L even: the chirp over z of L/2 points
  int m_points;    // h: L/2 halved, else L
  int m_first;     // the first m of Z computed
  int m_outputs;   // how many
  int m_rootBits;  // the roots e^(i pi t / h) for t = high 2^m_rootBits + low
  std::vector<double> m_lowRoots;
  std::vector<double> m_highRoots;
  int m_convolution;                          // the FFTs' length, at least h + outputs - 1
  std::shared_ptr<ConvolutionPlans> m_plans;  // and the buffer the convolution works in
  std::vector<double> m_input;
  std::vector<double> m_chirp;  // e^(i pi k^2 / h) for k = 0 .. h - 1, interleaved
  fftw_complex* m_filter;       // the transform of conj(chirp), wrapped to negative k
  std::vector<double> m_output;
};

// The chirps of the last few lengths and counts, so that a drag back over a length makes nothing.
class RecentChirps {
 public:
  explicit RecentChirps(int kept) : m_recent(kept) {}
  // Starts making the chirp of that length and count on a thread of its own unless it is kept,
  // while the caller computes what the transform's input needs; it computes the same values
  // there as on the pool.
  void MakeAside(int length, int count);
  // The chirp of that length and count, kept, made aside or made; it becomes the most recent.
  std::shared_ptr<ChirpDft> Of(int length, int count);
  void Clear();

 private:
  Recent<std::pair<int, int>, ChirpDft> m_recent;
  std::pair<int, int> m_asideKey{0, 0};
  std::future<std::shared_ptr<ChirpDft>> m_aside;
};
