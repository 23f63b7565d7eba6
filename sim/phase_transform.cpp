#include "phase_transform.h"

#include <algorithm>
#include <cmath>

#include "backward_fft.h"
#include "semicircle_kernel.h"
#include "sum_threads.h"

namespace {
// The grid is at least this many times as fine as the modes.
constexpr int kOversampling = 2;
// The transform's cost in terms of the direct kernel at the width of AVX2: the terms m n it does
// in the time the transform takes for its fixed work, per scatterer and per frequency
// (bench/transform_bench.cpp measures both forms).
constexpr double kFixedTerms = 1e5;
constexpr double kTermsPerScatterer = 170;
constexpr double kTermsPerFrequency = 490;
// Frequencies one thread should have before another is worth waking.
constexpr int kFrequenciesPerThread = 4096;
constexpr int kFrequencyBlock = 256;

// An unevaluated sum hi + lo carrying about twice the precision of a double. The phase of the
// deepest scatterer is M times a frequency's phase step, so the step needs more than 16 digits.
struct Wide {
  double hi;
  double lo;
};

Wide Normalised(double hi, double lo) {
  const double s = hi + lo;
  return {s, lo - (s - hi)};
}

Wide ExactSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a b exactly, by Dekker's splitting (no fused multiply-add needed).
Wide ExactProduct(double a, double b) {
  auto split = [](double x) {
    const double c = 134217729.0 * x;  // 2^27 + 1
    const double hi = c - (c - x);
    return Wide{hi, x - hi};
  };
  const Wide as = split(a);
  const Wide bs = split(b);
  const double p = a * b;
  return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

Wide Times(const Wide& x, double y) {
  const Wide p = ExactProduct(x.hi, y);
  return Normalised(p.hi, p.lo + x.lo * y);
}

Wide Times(const Wide& x, const Wide& y) {
  const Wide p = ExactProduct(x.hi, y.hi);
  return Normalised(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

Wide Over(const Wide& x, double y) {
  const double q = x.hi / y;
  const Wide p = ExactProduct(q, y);
  return Normalised(q, ((x.hi - p.hi) - p.lo + x.lo) / y);
}

constexpr double kTwoPi = 6.283185307179586;
// 1 / (2 pi).
constexpr Wide kInverseTwoPi = {0.15915494309189535, -9.839338337591243e-18};

// The smallest power of two at least `least`: FFTW plans those at once, where other lengths
// cost it as long as the transform itself.
int GridLength(int least) {
  int n = 1;
  while (n < least) n *= 2;
  return n;
}
}  // namespace

bool TransformPays(int m, int n) {
  return static_cast<double>(m) * n > kFixedTerms + kTermsPerScatterer * m + kTermsPerFrequency * n;
}

std::vector<double> TransformPhaseSums(const SpectrumSamples& spectrum,
                                       const MaterialSamples& material, int jLo, int jHi,
                                       double sign, double zRef, double v, double a) {
  const int count = spectrum.count;
  std::vector<double> sums(2 * count, 0);
  if (jLo > jHi || count == 0) return sums;
  static const SemicircleKernel kernel;
  constexpr int w = SemicircleKernel::kWidth;
  const int m = jHi - jLo + 1;
  // Term jLo + i is mode i - centre, so that the modes run from -m/2 to about m/2, where the
  // window's transform is largest and dividing by it loses nothing.
  const int centre = m / 2;
  const int n = GridLength(std::max(kOversampling * m, 2 * w));

  // The grid's spectrum: each a^(j - jLo) r_j divided by the window's transform at its mode.
  const std::vector<double> phiHat = kernel.FourierTransform(n, centre + 1);
  BackwardFft grid(n);
  fftw_complex* g = grid.Data();
  std::fill(&g[0][0], &g[0][0] + 2 * n, 0.0);
  const double* r = material.scatter + 2 * jLo;
  double weight = 1;  // a^i, by repeated multiplication as the literal sums build it
  for (int i = 0; i < m; ++i) {
    const int mode = i - centre;
    const double f = weight / phiHat[std::abs(mode)];
    double* slot = g[mode < 0 ? mode + n : mode];
    slot[0] = f * r[2 * i];
    slot[1] = f * r[2 * i + 1];
    weight *= a;
  }
  grid.Execute();
  // The grid from w/2 - 1 points before its start to w/2 points past its end, wrapped around,
  // so that each frequency reads w consecutive points.
  constexpr int before = w / 2 - 1;
  std::vector<double> padded(2 * (n + w - 1));
  std::copy(&g[n - before][0], &g[n][0], padded.begin());
  std::copy(&g[0][0], &g[n][0], padded.begin() + 2 * before);
  std::copy(&g[0][0], &g[w - before - 1][0], padded.begin() + 2 * (before + n));

  // The phase step between neighbouring scatterers, from the material's two ends.
  const double* z = material.depth;
  const int last = material.count - 1;
  const Wide dz = last > 0 ? Over(ExactSum(z[last], -z[0]), last) : Wide{0, 0};
  const Wide gridPerRadian = Times(kInverseTwoPi, n);
  const double anchorWeight = std::pow(a, jLo);
  const int threads = std::clamp(count / kFrequenciesPerThread, 1, SumThreads());
  // Each frequency is computed alone, so the result does not depend on the thread count; blocks
  // of frequencies go to threads as they come free.
  const int blocks = (count + kFrequencyBlock - 1) / kFrequencyBlock;
  ParallelFor(blocks, threads, [&](int b) {
    for (int k = b * kFrequencyBlock; k < std::min(count, (b + 1) * kFrequencyBlock); ++k) {
      const double omega = spectrum.omega[k];
      const Wide step = Over(Times(dz, omega), v);
      const Wide x = {sign * step.hi, sign * step.lo};

      // The grid position of the phase, reduced to one turn: whole points and the fraction.
      const Wide t = Times(x, gridPerRadian);
      double whole = std::floor(t.hi);
      double fraction = (t.hi - whole) + t.lo;
      if (fraction < 0) {
        fraction += 1;
        whole -= 1;
      } else if (fraction >= 1) {
        fraction -= 1;
        whole += 1;
      }
      // n is a power of two: the mask wraps negative positions too.
      const long long start = static_cast<long long>(whole) & (n - 1);
      double phi[w];
      kernel.Weights(fraction, phi);
      const double* near = &padded[2 * start];
      double re = 0;
      double im = 0;
      for (int q = 0; q < w; ++q) {
        re += phi[q] * near[2 * q];
        im += phi[q] * near[2 * q + 1];
      }

      // Turn back by the shift of the modes, centre x, which is 2 pi centre t / n: taken from the
      // reduced position it stays within a turn and keeps the position's precision. Then turn on
      // by the first term's phase from its depth, as the literal sum computes every term's.
      double turns = static_cast<double>((centre * start) & (n - 1)) + centre * fraction;
      if (turns > n / 2) turns -= n;
      const Wide phase = ExactSum(turns * (kTwoPi / n), sign * ((z[jLo] - zRef) * omega / v));
      const double c = std::cos(phase.hi);
      const double s = std::sin(phase.hi);
      const double turnRe = anchorWeight * (c - phase.lo * s);
      const double turnIm = anchorWeight * (s + phase.lo * c);
      sums[2 * k] = turnRe * re - turnIm * im;
      sums[2 * k + 1] = turnRe * im + turnIm * re;
    }
  });
  return sums;
}
