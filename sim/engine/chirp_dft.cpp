#include "sim/engine/chirp_dft.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <system_error>

#include "sim/engine/backward_fft.h"
#include "sim/engine/elementary.h"
#include "sim/engine/recent.h"
#include "sim/threads.h"

// The forward and backward plans of a convolution's length and the buffer they work in, shared
// by every chirp of that length (one at a time): a drag's new L makes no plan and touches no new
// memory. The plans also run on any other buffer from fftw_malloc, which has the same alignment.
struct ConvolutionPlans {
  explicit ConvolutionPlans(int length)
      : work(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * length))),
        forward(PlanFft(length, work, work, FFTW_FORWARD)),
        backward(PlanFft(length, work, work, FFTW_BACKWARD)) {}
  ~ConvolutionPlans() {
    DestroyFft(forward);
    DestroyFft(backward);
    fftw_free(work);
  }
  ConvolutionPlans(const ConvolutionPlans&) = delete;
  ConvolutionPlans& operator=(const ConvolutionPlans&) = delete;

  std::mutex busy;  // held while a chirp works in `work`
  fftw_complex* work;
  fftw_plan forward;
  fftw_plan backward;
};

namespace {
constexpr double kPi = 3.141592653589793;
// Below this FFTW plans any length in well under a millisecond.
constexpr int kLeastLength = 1 << 14;
// Convolution lengths whose plans are kept: a drag rounds up to one or two.
constexpr int kKeptPlans = 3;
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

std::shared_ptr<ConvolutionPlans> PlansOfLength(int length) {
  // The planner's lock made first, so that it outlives the plans kept here at exit.
  FftwPlannerLock();
  static std::mutex mutex;
  static Recent<int, ConvolutionPlans> kept(kKeptPlans);
  const std::lock_guard<std::mutex> lock(mutex);
  return kept.Of(length, [&] { return std::make_shared<ConvolutionPlans>(length); });
}

fftw_complex* NewBuffer(int length) {
  return static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * length));
}

// k^2 modulo `modulus` for k = first, first + 1, ...: the squares' steps 2k + 1 added in whole
// numbers, so that the angle keeps all its digits however large k is.
class SquaresModulo {
 public:
  SquaresModulo(long long first, long long modulus)
      : m_modulus(modulus),
        m_square(Reduced(first) * Reduced(first) % modulus),
        m_step(Reduced(2 * first + 1)) {}
  long long operator*() const { return m_square; }
  void operator++() {
    m_square += m_step;
    if (m_square >= m_modulus) m_square -= m_modulus;
    m_step += 2;
    if (m_step >= m_modulus) m_step -= m_modulus;
  }

 private:
  long long Reduced(long long k) const { return (k % m_modulus + m_modulus) % m_modulus; }
  long long m_modulus;
  long long m_square;
  long long m_step;
};

std::vector<double> Roots(int count, int step, int points) {
  std::vector<double> roots(2 * static_cast<size_t>(count));
  for (int j = 0; j < count; ++j) {
    const double angle = kPi * (static_cast<double>(j) * step) / points;
    const SineCosine e = SinCos(angle);
    roots[2 * j] = e.cos;
    roots[2 * j + 1] = e.sin;
  }
  return roots;
}
}  // namespace

bool ChirpPays(int length) {
  return length >= kLeastLength && !FftwPlansQuickly(length);
}

ChirpDft::ChirpDft(int length, int count)
    : m_length(length),
      m_count(count),
      m_halved(length % 2 == 0),
      m_points(m_halved ? length / 2 : length),
      m_input(length),
      m_chirp(2 * static_cast<size_t>(m_points)),
      m_output(2 * static_cast<size_t>(count)) {
  const int h = m_points;
  // Halved, Z is wanted at -(count - 1) .. count - 1, or all of it where that is as many.
  const bool window = m_halved && 2LL * count - 1 < h;
  m_first = window ? -(count - 1) : 0;
  m_outputs = window ? 2 * count - 1 : m_halved ? h : count;
  m_rootBits = 0;
  while ((1LL << (2 * m_rootBits)) < 2LL * h) ++m_rootBits;
  m_lowRoots = Roots(1 << m_rootBits, 1, h);
  m_highRoots = Roots(static_cast<int>((2LL * h) >> m_rootBits) + 1, 1 << m_rootBits, h);
  m_convolution = SmoothLength(h + m_outputs - 1);
  m_plans = PlansOfLength(m_convolution);
  m_filter = NewBuffer(m_convolution);
  ForEachBlock(h, kPointsPerBlock, [&](int k0, int k1) {
    SquaresModulo square(k0, 2LL * h);
    for (int k = k0; k < k1; ++k, ++square) Root(*square, &m_chirp[2 * k]);
  });
  FillFilter();
}

ChirpDft::~ChirpDft() {
  fftw_free(m_filter);
}

void ChirpDft::Root(long long t, double* out) const {
  const double* high = &m_highRoots[2 * (t >> m_rootBits)];
  const double* low = &m_lowRoots[2 * (t & ((1LL << m_rootBits) - 1))];
  out[0] = high[0] * low[0] - high[1] * low[1];
  out[1] = high[0] * low[1] + high[1] * low[0];
}

void ChirpDft::FillFilter() {
  // conj(chirp) at the differences d = first + t for t from -(h - 1) to outputs - 1, the negative
  // t wrapped to the end; the convolution is long enough that the two ends never meet.
  const int p = m_convolution;
  const int h = m_points;
  ForEachBlock(p, kPointsPerBlock, [&](int i0, int i1) {
    // d runs up by one from i0, and again from where t wraps to the negative differences.
    const auto differenceAt = [&](int i) { return m_first + (i < m_outputs ? i : i - p); };
    SquaresModulo square(differenceAt(i0), 2LL * h);
    for (int i = i0; i < i1; ++i, ++square) {
      if (i == m_outputs) square = SquaresModulo(differenceAt(i), 2LL * h);
      const long long t = i < m_outputs ? i : i - p;
      if (t <= -h) {
        m_filter[i][0] = 0;
        m_filter[i][1] = 0;
        continue;
      }
      Root(*square, m_filter[i]);
      m_filter[i][1] = -m_filter[i][1];
    }
  });
  const std::lock_guard<std::mutex> busy(m_plans->busy);
  fftw_execute_dft(m_plans->forward, m_filter, m_filter);
}

const double* ChirpDft::Execute() {
  const int p = m_convolution;
  const int h = m_points;
  const std::lock_guard<std::mutex> busy(m_plans->busy);
  fftw_complex* const work = m_plans->work;
  ForEachBlock(p, kPointsPerBlock, [&](int a0, int a1) {
    for (int a = a0; a < a1; ++a) {
      const double re = a >= h ? 0 : m_halved ? m_input[2 * a] : m_input[a];
      const double im = a >= h || !m_halved ? 0 : m_input[2 * a + 1];
      const double* c = &m_chirp[2 * std::min(a, h - 1)];
      work[a][0] = re * c[0] - im * c[1];
      work[a][1] = re * c[1] + im * c[0];
    }
  });
  fftw_execute_dft(m_plans->forward, work, work);
  ForEachBlock(p, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const double re = work[i][0] * m_filter[i][0] - work[i][1] * m_filter[i][1];
      const double im = work[i][0] * m_filter[i][1] + work[i][1] * m_filter[i][0];
      work[i][0] = re;
      work[i][1] = im;
    }
  });
  fftw_execute_dft(m_plans->backward, work, work);
  // Z_m = chirp_m times the convolution at m - first, which the unnormalised transforms scaled
  // by p; chirp_-m = chirp_m.
  ForEachBlock(m_outputs, kPointsPerBlock, [&](int j0, int j1) {
    for (int j = j0; j < j1; ++j) {
      const double* c = &m_chirp[2 * std::abs(m_first + j)];
      const double re = work[j][0] / p;
      const double im = work[j][1] / p;
      work[j][0] = c[0] * re - c[1] * im;
      work[j][1] = c[0] * im + c[1] * re;
    }
  });
  Finish(work);
  return m_output.data();
}

void ChirpDft::Finish(const fftw_complex* work) {
  const int h = m_points;
  if (!m_halved) {
    std::copy(&work[0][0], &work[m_count][0], m_output.begin());
    return;
  }
  // Where Z_m lies in `work`: m - first in a window, m modulo h where all of Z is there.
  const auto at = [&](int m) { return m_outputs == h ? work[(m % h + h) % h] : work[m - m_first]; };
  ForEachBlock(m_count, kPointsPerBlock, [&](int m0, int m1) {
    for (int m = m0; m < m1; ++m) {
      const double* z = at(m);
      const double* mirror = at(-m);
      // E = (Z_m + conj Z_-m) / 2, O = (Z_m - conj Z_-m) / 2i, X = E + e^(i pi m / h) O.
      const double eRe = (z[0] + mirror[0]) / 2;
      const double eIm = (z[1] - mirror[1]) / 2;
      const double oRe = (z[1] + mirror[1]) / 2;
      const double oIm = -(z[0] - mirror[0]) / 2;
      double turn[2];
      Root(m, turn);
      m_output[2 * m] = eRe + turn[0] * oRe - turn[1] * oIm;
      m_output[2 * m + 1] = eIm + turn[0] * oIm + turn[1] * oRe;
    }
  });
}

void RecentChirps::MakeAside(int length, int count) {
  const std::pair<int, int> key{length, count};
  if (m_recent.Holds(key) || (m_aside.valid() && m_asideKey == key)) return;
#ifdef __EMSCRIPTEN__
  // A page's thread beyond those its pool started waits for the page to start a worker, if it
  // has threads at all: Of makes the chirp when asked.
  return;
#endif
  if (m_aside.valid()) m_aside.get();  // one made aside at a time, each under the plans' lock
  try {
    m_aside = std::async(std::launch::async, [length, count] {
      const OnThisThread alone;
      return std::make_shared<ChirpDft>(length, count);
    });
    m_asideKey = key;
  } catch (const std::system_error&) {
    // No thread to spare: Of makes it when asked.
  }
}

std::shared_ptr<ChirpDft> RecentChirps::Of(int length, int count) {
  const std::pair<int, int> key{length, count};
  return m_recent.Of(key, [&] {
    if (m_aside.valid() && m_asideKey == key) return m_aside.get();
    return std::make_shared<ChirpDft>(length, count);
  });
}

void RecentChirps::Clear() {
  m_recent.Clear();
  if (m_aside.valid()) m_aside.get();
}
