#include "sim/engine/phase_sums.h"

#include <algorithm>

#include "sim/engine/elementary.h"
#include "sim/engine/phase_kernels.h"
#include "sim/threads.h"

namespace {
// Work one thread should have before another is worth waking: at a fraction of a nanosecond
// per term, about a tenth of a millisecond, well above the cost of waking it.
constexpr double kTermsPerThread = 1e6;

// a^n e^(i theta) into lane l of `lanes` (real parts, then imaginary parts).
void SetLane(std::vector<double>& lanes, int l, double weight, double theta) {
  const int count = static_cast<int>(lanes.size()) / 2;
  const SineCosine e = SinCos(theta);
  lanes[l] = weight * e.cos;
  lanes[count + l] = weight * e.sin;
}

// The weights of the sums' steps and first term, the same for every frequency.
struct Weights {
  double step;   // a
  double block;  // a^kPhaseBlock
  double first;  // a^jLo
};

// The sums of one group of frequencies; lanes past `count` repeat the last one and are dropped.
void SumLanes(const PhaseKernel& kernel, const double* omega, int count,
              const MaterialSamples& material, int jLo, int jHi, double sign, double zRef, double v,
              const Weights& a, double* out) {
  const double* z = material.depth;
  // The step from the two ends is the most accurate one the rounded samples give.
  const int last = material.count - 1;
  const double dz = last > 0 ? (z[last] - z[0]) / last : 0;
  const int lanes = kernel.lanes;
  std::vector<double> u(2 * lanes);
  std::vector<double> big(2 * lanes);
  std::vector<double> anchor(2 * lanes);
  for (int l = 0; l < lanes; ++l) {
    const double w = omega[std::min(l, count - 1)];
    SetLane(u, l, a.step, sign * (dz * w / v));
    SetLane(big, l, a.block, sign * ((kPhaseBlock * dz) * w / v));
    // The first term's phase from its depth, as the literal sum computes every term's.
    SetLane(anchor, l, a.first, sign * ((z[jLo] - zRef) * w / v));
  }
  std::vector<double> sum(2 * lanes);
  kernel.blockedHorner(material.scatter, jLo, jHi, u.data(), big.data(), sum.data());
  for (int l = 0; l < count; ++l) {
    const double re = sum[l];
    const double im = sum[lanes + l];
    out[2 * l] = anchor[l] * re - anchor[lanes + l] * im;
    out[2 * l + 1] = anchor[l] * im + anchor[lanes + l] * re;
  }
}
}  // namespace

std::vector<double> PhaseSums(const PhaseKernel& kernel, const SpectrumSamples& spectrum,
                              const MaterialSamples& material, int jLo, int jHi, double sign,
                              double zRef, double v, double a) {
  const int n = spectrum.count;
  std::vector<double> sums(2 * n, 0);
  if (jLo > jHi) return sums;
  const int lanes = kernel.lanes;
  const int groups = (n + lanes - 1) / lanes;
  const double terms = static_cast<double>(groups) * lanes * (jHi - jLo + 1);
  const int threads = std::clamp(static_cast<int>(terms / kTermsPerThread), 1, SumThreads());
  const Weights weights = {a, Pow(a, kPhaseBlock), Pow(a, jLo)};
  // Each group is summed by one thread in a fixed order, whatever the thread count; handing
  // groups out as threads come free copes with cores that other programs hold.
  ParallelFor(groups, threads, [&](int g) {
    const int k = g * lanes;
    SumLanes(kernel, spectrum.omega + k, std::min(lanes, n - k), material, jLo, jHi, sign, zRef, v,
             weights, sums.data() + 2 * k);
  });
  return sums;
}
