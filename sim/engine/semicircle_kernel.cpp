#include "sim/engine/semicircle_kernel.h"

#include <algorithm>
#include <cmath>

#include "sim/engine/elementary.h"
#include "sim/engine/phase_kernels.h"
#include "sim/threads.h"

namespace {
constexpr double kPi = 3.141592653589793;
// The steepness that suits the grid's fineness: the window's transform falls off just past the
// highest mode, and is as small at its first alias as the window is at its ends.
constexpr double kBeta =
    0.97 * kPi * (1 - 0.5 / SemicircleKernel::kOversampling) * SemicircleKernel::kWidth;
// Trapezoid nodes over a quarter turn of the substitution below; the integrand is smooth and its
// odd derivatives vanish at both ends (up to e^-beta), so the rule converges geometrically.
constexpr int kNodes = 36;  // a multiple of the four running sums below
// Modes whose rotations are stepped from one exact start, so that rounding grows no further.
constexpr int kRestart = 64;
// Modes one thread should have before another is worth waking.
constexpr int kModesPerThread = 16384;
}  // namespace

SemicircleKernel::SemicircleKernel() {
  static_assert(kWidth == kHornerColumns && kDegree + 1 == kHornerRows,
                "the window's table is the one the kernels' WindowSums evaluates");
  // Interpolation at the Chebyshev points of each unit interval, turned into powers of 2 f - 1
  // in double-double, since the change of basis cancels some digits.
  constexpr int kPoints = kDegree + 1;
  std::array<std::array<double, kPoints>, kPoints> power{};  // T_k as powers: [k][p], whole
  power[0][0] = 1;
  power[1][1] = 1;
  for (int k = 2; k < kPoints; ++k) {
    for (int p = 0; p <= k; ++p)
      power[k][p] = (p > 0 ? 2 * power[k - 1][p - 1] : 0) - power[k - 2][p];
  }
  // cos(pi m / (2 kPoints)) over a whole turn: node i's angle is m = 2 i + 1, and k times it
  // wraps onto the same table.
  constexpr int kTurn = 4 * kPoints;
  std::array<Wide, kTurn> cosine;
  for (int m = 0; m < kTurn; ++m) cosine[m] = CosOfPiRatio(m, 2 * kPoints);
  for (int q = 0; q < kWidth; ++q) {
    std::array<Wide, kPoints> chebyshev{};
    for (int k = 0; k < kPoints; ++k) {
      for (int i = 0; i < kPoints; ++i) {
        const double f = Plus(cosine[2 * i + 1], Wide{1, 0}).hi / 2;
        const double value = (*this)(f + (kWidth / 2 - 1 - q));
        chebyshev[k] = Plus(chebyshev[k], Times(cosine[k * (2 * i + 1) % kTurn], value));
      }
      chebyshev[k] = Times(Over(chebyshev[k], kPoints), k == 0 ? 1.0 : 2.0);
    }
    for (int p = 0; p < kPoints; ++p) {
      Wide sum = {0, 0};
      for (int k = p; k < kPoints; ++k) sum = Plus(sum, Times(chebyshev[k], power[k][p]));
      m_polynomial[p][q] = sum.hi;
    }
  }
}

double SemicircleKernel::operator()(double s) const {
  const double z = 2 * s / kWidth;
  if (std::fabs(z) > 1) return 0;
  // sqrt(1 - z^2) - 1 without the cancellation near the centre.
  return Exp(-kBeta * z * z / (1 + std::sqrt((1 - z) * (1 + z))));
}

void SemicircleKernel::WindowSums(const PhaseKernel& kernel, const double* const* values, int grids,
                                  const GridPlace* places, int count, double* const* sums) const {
  kernel.windowSums(&m_polynomial[0][0], values, grids, places, count, sums);
}

std::vector<double> SemicircleKernel::FourierTransform(int n, int count) const {
  // phi is even, so phiHat(xi) = 2 integral_0^(w/2) phi(s) cos(xi s) ds; with s = (w/2) sin(theta)
  // the square root's endpoint singularity disappears:
  // phiHat(xi) = w integral_0^(pi/2) e^(beta (cos(theta) - 1)) cos(theta) cos(xi (w/2) sin(theta)).
  const double h = kPi / 2 / kNodes;
  double weight[kNodes];
  double stepRe[kNodes];
  double stepIm[kNodes];
  double alpha[kNodes];
  for (int i = 0; i < kNodes; ++i) {
    const double theta = i * h;
    const double halfSine = Sin(theta / 2);
    const SineCosine node = SinCos(theta);
    weight[i] = (i == 0 ? 0.5 : 1) * kWidth * h * Exp(-2 * kBeta * halfSine * halfSine) * node.cos;
    // The phase step from mode m to mode m + 1 at this node.
    alpha[i] = 2 * kPi * (kWidth / 2.0) * node.sin / n;
    const SineCosine step = SinCos(alpha[i]);
    stepRe[i] = step.cos;
    stepIm[i] = step.sin;
  }
  std::vector<double> phiHat(std::max(count, 0));
  const int blocks = (count + kRestart - 1) / kRestart;
  const int threads = std::clamp(count / kModesPerThread, 1, SumThreads());
  ParallelFor(blocks, threads, [&](int b) {
    const int m0 = b * kRestart;
    const int m1 = std::min(m0 + kRestart, count);
    double re[kNodes];
    double im[kNodes];
    for (int i = 0; i < kNodes; ++i) {
      const SineCosine start = SinCos(m0 * alpha[i]);
      re[i] = start.cos;
      im[i] = start.sin;
    }
    for (int m = m0; m < m1; ++m) {
      // Four running sums in a fixed order: a vectorized reduction's order is the compiler's
      // choice, and would give the page's core other bits than the native one.
      double part[4] = {0, 0, 0, 0};
      for (int i = 0; i < kNodes; i += 4) {
        for (int p = 0; p < 4; ++p) part[p] += weight[i + p] * re[i + p];
      }
      phiHat[m] = (part[0] + part[1]) + (part[2] + part[3]);
      for (int i = 0; i < kNodes; ++i) {
        const double next = re[i] * stepRe[i] - im[i] * stepIm[i];
        im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
        re[i] = next;
      }
    }
  });
  return phiHat;
}
