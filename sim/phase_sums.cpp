#include "phase_sums.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

namespace {
// Eight doubles; each clone below maps it onto the vector registers of its instruction set.
typedef double Vec __attribute__((vector_size(64)));
constexpr int kWidth = 8;
// Independent chains per group, enough to hide the latency of one multiply-add step.
constexpr int kVecs = 8;
// Frequencies summed side by side.
constexpr int kLanes = kWidth * kVecs;
// Terms per inner Horner block. The sum is a polynomial in u^kBlock of block polynomials in u,
// so rounding grows with kBlock + (count / kBlock) instead of with the count.
constexpr int kBlock = 512;
// Work one thread should have before another is worth waking.
constexpr double kTermsPerThread = 8e6;

// One complex number per lane.
struct Lanes {
  Vec re[kVecs];
  Vec im[kVecs];
};

// acc = acc * u + (re, im) in every lane.
[[gnu::always_inline]] inline void MultiplyAdd(Lanes& acc, const Lanes& u, double re, double im) {
#pragma GCC unroll 8
  for (int v = 0; v < kVecs; ++v) {
    const Vec accRe = acc.re[v] * u.re[v] - acc.im[v] * u.im[v] + re;
    acc.im[v] = acc.re[v] * u.im[v] + acc.im[v] * u.re[v] + im;
    acc.re[v] = accRe;
  }
}

// acc = acc * u + b in every lane.
[[gnu::always_inline]] inline void MultiplyAdd(Lanes& acc, const Lanes& u, const Lanes& b) {
#pragma GCC unroll 8
  for (int v = 0; v < kVecs; ++v) {
    const Vec accRe = acc.re[v] * u.re[v] - acc.im[v] * u.im[v] + b.re[v];
    acc.im[v] = acc.re[v] * u.im[v] + acc.im[v] * u.re[v] + b.im[v];
    acc.re[v] = accRe;
  }
}

// sum_{j=jLo..jHi} r_j u^(j - jLo), with big = u^kBlock: Horner's rule over the blocks, each
// block's polynomial itself by Horner's rule from its deepest term.
[[gnu::target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")]] void BlockedHorner(
    const double* r, int jLo, int jHi, const Lanes& u, const Lanes& big, Lanes& outer) {
  outer = Lanes{};
  for (int jb = jLo + (jHi - jLo) / kBlock * kBlock; jb >= jLo; jb -= kBlock) {
    const int je = std::min(jb + kBlock - 1, jHi);
    Lanes inner{};
    for (int j = je; j >= jb; --j) MultiplyAdd(inner, u, r[2 * j], r[2 * j + 1]);
    MultiplyAdd(outer, big, inner);
  }
}

// a^n e^(i theta) into lane l.
void SetLane(Lanes& lanes, int l, double weight, double theta) {
  lanes.re[l / kWidth][l % kWidth] = weight * std::cos(theta);
  lanes.im[l / kWidth][l % kWidth] = weight * std::sin(theta);
}

// The sums of one group of frequencies; lanes past `count` repeat the last one and are dropped.
void SumLanes(const double* omega, int count, const MaterialSamples& material, int jLo, int jHi,
              double sign, double zRef, double v, double a, double* out) {
  const double* z = material.depth;
  // The step from the two ends is the most accurate one the rounded samples give.
  const int last = material.count - 1;
  const double dz = last > 0 ? (z[last] - z[0]) / last : 0;
  Lanes u;
  Lanes big;
  Lanes anchor;
  for (int l = 0; l < kLanes; ++l) {
    const double w = omega[std::min(l, count - 1)];
    SetLane(u, l, a, sign * (dz * w / v));
    SetLane(big, l, std::pow(a, kBlock), sign * ((kBlock * dz) * w / v));
    // The first term's phase from its depth, as the literal sum computes every term's.
    SetLane(anchor, l, std::pow(a, jLo), sign * ((z[jLo] - zRef) * w / v));
  }
  Lanes sum;
  BlockedHorner(material.scatter, jLo, jHi, u, big, sum);
  for (int l = 0; l < count; ++l) {
    const int v = l / kWidth;
    const int lane = l % kWidth;
    out[2 * l] = anchor.re[v][lane] * sum.re[v][lane] - anchor.im[v][lane] * sum.im[v][lane];
    out[2 * l + 1] = anchor.re[v][lane] * sum.im[v][lane] + anchor.im[v][lane] * sum.re[v][lane];
  }
}
}  // namespace

std::vector<double> PhaseSums(const SpectrumSamples& spectrum, const MaterialSamples& material,
                              int jLo, int jHi, double sign, double zRef, double v, double a) {
  const int n = spectrum.count;
  std::vector<double> sums(2 * n, 0);
  if (jLo > jHi) return sums;
  const int groups = (n + kLanes - 1) / kLanes;
  const double terms = static_cast<double>(groups) * kLanes * (jHi - jLo + 1);
  const int threads = std::clamp(static_cast<int>(terms / kTermsPerThread), 1,
                                 std::min(groups, omp_get_max_threads()));
  // Each group belongs to one thread and is summed in a fixed order, whatever the thread count;
  // handing groups out as threads come free copes with cores that other programs hold.
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
  for (int g = 0; g < groups; ++g) {
    const int k = g * kLanes;
    SumLanes(spectrum.omega + k, std::min(kLanes, n - k), material, jLo, jHi, sign, zRef, v, a,
             sums.data() + 2 * k);
  }
  return sums;
}
