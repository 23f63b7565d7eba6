#include "phase_sums.h"

#include <algorithm>
#include <cmath>

namespace {
// Frequencies evaluated side by side, one SIMD lane each.
constexpr int kLanes = 8;
// Terms between two exact anchors: the rounding of u^m grows with m, so each block restarts from
// a phase computed from the depth itself, as the literal sum does for every term.
constexpr int kBlock = 512;
// Below this many terms the threads cost more than they save.
constexpr long kParallelTerms = 200000;

// The sums of one group of lanes; lanes past `count` repeat the last frequency and are dropped.
void SumLanes(const double* omega, int count, const MaterialSamples& material, int jLo, int jHi,
              double sign, double zRef, double v, double a, double* out) {
  const double* r = material.scatter;
  const double* z = material.depth;
  const double dz = material.count > 1 ? z[1] - z[0] : 0;
  double w[kLanes];
  double uRe[kLanes];
  double uIm[kLanes];
  double sumRe[kLanes] = {};
  double sumIm[kLanes] = {};
  for (int l = 0; l < kLanes; ++l) {
    w[l] = omega[std::min(l, count - 1)];
    const double phi = sign * (dz * w[l] / v);
    uRe[l] = a * std::cos(phi);
    uIm[l] = a * std::sin(phi);
  }
  for (int jb = jLo; jb <= jHi; jb += kBlock) {
    const int je = std::min(jb + kBlock - 1, jHi);
    // Horner's rule from the block's deepest term: acc = sum_m r_(jb+m) u^m.
    double accRe[kLanes];
    double accIm[kLanes];
    for (int l = 0; l < kLanes; ++l) {
      accRe[l] = r[2 * je];
      accIm[l] = r[2 * je + 1];
    }
    for (int j = je - 1; j >= jb; --j) {
      const double rRe = r[2 * j];
      const double rIm = r[2 * j + 1];
#pragma omp simd
      for (int l = 0; l < kLanes; ++l) {
        const double re = accRe[l] * uRe[l] - accIm[l] * uIm[l] + rRe;
        accIm[l] = accRe[l] * uIm[l] + accIm[l] * uRe[l] + rIm;
        accRe[l] = re;
      }
    }
    const double weight = std::pow(a, jb);
    for (int l = 0; l < kLanes; ++l) {
      const double theta = sign * ((z[jb] - zRef) * w[l] / v);
      const double anchorRe = weight * std::cos(theta);
      const double anchorIm = weight * std::sin(theta);
      sumRe[l] += anchorRe * accRe[l] - anchorIm * accIm[l];
      sumIm[l] += anchorRe * accIm[l] + anchorIm * accRe[l];
    }
  }
  for (int l = 0; l < count; ++l) {
    out[2 * l] = sumRe[l];
    out[2 * l + 1] = sumIm[l];
  }
}
}  // namespace

std::vector<double> PhaseSums(const SpectrumSamples& spectrum, const MaterialSamples& material,
                              int jLo, int jHi, double sign, double zRef, double v, double a) {
  const int n = spectrum.count;
  std::vector<double> sums(2 * n, 0);
  if (jLo > jHi) return sums;
  const int groups = (n + kLanes - 1) / kLanes;
  const long terms = static_cast<long>(n) * (jHi - jLo + 1);
  // Each group belongs to one thread and is summed in a fixed order, whatever the thread count.
#pragma omp parallel for schedule(static) if (terms > kParallelTerms)
  for (int g = 0; g < groups; ++g) {
    const int k = g * kLanes;
    SumLanes(spectrum.omega + k, std::min(kLanes, n - k), material, jLo, jHi, sign, zRef, v, a,
             sums.data() + 2 * k);
  }
  return sums;
}
