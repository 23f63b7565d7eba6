#include "sim/engine/chirp_dft.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "sim/engine/backward_fft.h"
#include "sim/engine/sum_threads.h"

namespace {
constexpr double kPi = 3.141592653589793;
// Below this FFTW plans any length in well under a millisecond; from the upper bound on, its
// transform at a slow length still takes less time than the chirp's three of a fast one.
constexpr int kLeastLength = 1 << 14;
constexpr int kMostLength = 1 << 18;
// Points worth a thread of their own.
constexpr int kPointsPerBlock = 8192;

// FFTW plans a length at once when it is 2^a 3^b 5^c 7^d, times at most one 11 or 13; a larger
// prime, or a second 11 or 13, costs its planner from milliseconds to a tenth of a second.
bool FftwPlansQuickly(int n) {
  for (int p : {2, 3, 5, 7}) {
    while (n % p == 0) n /= p;
  }
  return n == 1 || n == 11 || n == 13;
}

// The smallest 2^a 3^b 5^c at least `least`: lengths FFTW plans at once and transforms fast.
int SmoothLength(int least) {
  long long best = LLONG_MAX;
  for (long long p2 = 1; p2 < 2LL * least; p2 *= 2) {
    for (long long p3 = p2; p3 < 2LL * least; p3 *= 3) {
      long long p5 = p3;
      while (p5 < least) p5 *= 5;
      best = std::min(best, p5);
    }
  }
  return static_cast<int>(best);
}

fftw_complex* NewBuffer(int length) {
  return static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * length));
}

fftw_plan Plan(int length, fftw_complex* buffer, int sign) {
  const std::lock_guard<std::mutex> lock(FftwPlannerLock());
  return fftw_plan_dft_1d(length, buffer, buffer, sign, FFTW_ESTIMATE);
}
}  // namespace

bool ChirpPays(int length) {
  return length >= kLeastLength && length < kMostLength && !FftwPlansQuickly(length);
}

ChirpDft::ChirpDft(int length, int count)
    : m_length(length),
      m_count(count),
      m_convolution(SmoothLength(length + count - 1)),
      m_input(length),
      m_chirp(2 * static_cast<size_t>(length)),
      m_filter(NewBuffer(m_convolution)),
      m_work(NewBuffer(m_convolution)),
      m_forward(Plan(m_convolution, m_work, FFTW_FORWARD)),
      m_backward(Plan(m_convolution, m_work, FFTW_BACKWARD)),
      m_output(2 * static_cast<size_t>(count)) {
  // k^2 is reduced modulo 2 L in whole numbers first, so that the angle keeps all its digits
  // however large k is.
  ForEachBlock(length, kPointsPerBlock, [&](int k0, int k1) {
    for (int k = k0; k < k1; ++k) {
      const long long turns = static_cast<long long>(k) * k % (2LL * length);
      const double angle = kPi * static_cast<double>(turns) / length;
      m_chirp[2 * k] = std::cos(angle);
      m_chirp[2 * k + 1] = std::sin(angle);
    }
  });
  // conj(chirp) at the differences m - i from -(L - 1) to count - 1, the negative ones wrapped
  // to the end; the convolution is long enough that the two ends never meet.
  const int p = m_convolution;
  std::fill(&m_filter[0][0], &m_filter[p][0], 0.0);
  for (int j = 0; j < count; ++j) {
    m_filter[j][0] = m_chirp[2 * j];
    m_filter[j][1] = -m_chirp[2 * j + 1];
  }
  for (int j = 1; j < length; ++j) {
    m_filter[p - j][0] = m_chirp[2 * j];
    m_filter[p - j][1] = -m_chirp[2 * j + 1];
  }
}

ChirpDft::~ChirpDft() {
  {
    const std::lock_guard<std::mutex> lock(FftwPlannerLock());
    fftw_destroy_plan(m_forward);
    fftw_destroy_plan(m_backward);
  }
  fftw_free(m_work);
  fftw_free(m_filter);
}

const double* ChirpDft::Execute() {
  const int p = m_convolution;
  ForEachBlock(p, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const double y = i < m_length ? m_input[i] : 0;
      m_work[i][0] = i < m_length ? y * m_chirp[2 * i] : 0;
      m_work[i][1] = i < m_length ? y * m_chirp[2 * i + 1] : 0;
    }
  });
  // The filter's transform, on a first call, beside the input's: two threads where there are two.
  ParallelFor(m_filterReady ? 1 : 2, SumThreads(), [&](int which) {
    fftw_execute_dft(m_forward, which == 0 ? m_work : m_filter, which == 0 ? m_work : m_filter);
  });
  m_filterReady = true;
  ForEachBlock(p, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const double re = m_work[i][0] * m_filter[i][0] - m_work[i][1] * m_filter[i][1];
      const double im = m_work[i][0] * m_filter[i][1] + m_work[i][1] * m_filter[i][0];
      m_work[i][0] = re;
      m_work[i][1] = im;
    }
  });
  fftw_execute(m_backward);
  // X_m = chirp_m times the convolution at m, which the unnormalised transforms scaled by p.
  for (int m = 0; m < m_count; ++m) {
    const double re = m_work[m][0] / p;
    const double im = m_work[m][1] / p;
    m_output[2 * m] = m_chirp[2 * m] * re - m_chirp[2 * m + 1] * im;
    m_output[2 * m + 1] = m_chirp[2 * m] * im + m_chirp[2 * m + 1] * re;
  }
  return m_output.data();
}
