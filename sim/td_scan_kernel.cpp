#include "td_scan_kernel.h"

#include <algorithm>
#include <cmath>

namespace {
// Frequencies rotated side by side, one SIMD lane each.
constexpr int kLanes = 8;
// Offsets per block; each block starts from an exact phase so the rotation's rounding stays small.
constexpr int kSpan = 64;

// G(d0 .. d0 + count - 1) into g, interleaved; every offset sums its frequencies in one order.
void KernelBlock(const SpectrumSamples& spectrum, int d0, int count, double dz, double v,
                 double* g) {
  double accRe[kSpan][kLanes] = {};
  double accIm[kSpan][kLanes] = {};
  const int n = spectrum.count;
  for (int k = 0; k < n; k += kLanes) {
    double s2[kLanes];
    double rotRe[kLanes];
    double rotIm[kLanes];
    double pRe[kLanes];
    double pIm[kLanes];
    for (int l = 0; l < kLanes; ++l) {
      const int kl = std::min(k + l, n - 1);
      const double omega = spectrum.omega[kl];
      s2[l] = k + l < n ? 2 * spectrum.power[kl] : 0;
      rotRe[l] = std::cos(dz * omega / v);
      rotIm[l] = std::sin(dz * omega / v);
      const double theta = (d0 * dz) * omega / v;
      pRe[l] = std::cos(theta);
      pIm[l] = std::sin(theta);
    }
    for (int m = 0; m < count; ++m) {
#pragma omp simd
      for (int l = 0; l < kLanes; ++l) {
        accRe[m][l] += s2[l] * pRe[l];
        accIm[m][l] += s2[l] * pIm[l];
        const double re = pRe[l] * rotRe[l] - pIm[l] * rotIm[l];
        pIm[l] = pRe[l] * rotIm[l] + pIm[l] * rotRe[l];
        pRe[l] = re;
      }
    }
  }
  for (int m = 0; m < count; ++m) {
    double re = 0;
    double im = 0;
    for (int l = 0; l < kLanes; ++l) {
      re += accRe[m][l];
      im += accIm[m][l];
    }
    g[2 * m] = re;
    g[2 * m + 1] = im;
  }
}
}  // namespace

TdScanKernel::TdScanKernel(const SpectrumSamples& spectrum, const MaterialSamples& material, int h,
                           double dz, double v, double a)
    : m_halfWidth(h), m_materialCount(material.count), m_kernel(2 * (2 * h + 1)) {
  double* g = m_kernel.data() + 2 * h;  // G(0)
  const int blocks = h / kSpan + 1;
#pragma omp parallel for schedule(static) if (static_cast <long>(h) * spectrum.count > 100000)
  for (int b = 0; b < blocks; ++b) {
    const int d0 = b * kSpan;
    KernelBlock(spectrum, d0, std::min(kSpan, h + 1 - d0), dz, v, g + 2 * d0);
  }
  // The pulse power is real, so G(-d) is the conjugate of G(d).
  for (int d = 1; d <= h; ++d) {
    g[-2 * d] = g[2 * d];
    g[-2 * d + 1] = -g[2 * d + 1];
  }

  m_weighted.resize(2 * material.count);
  double weight = 1;
  for (int j = 0; j < material.count; ++j) {
    m_weighted[2 * j] = weight * material.scatter[2 * j];
    m_weighted[2 * j + 1] = weight * material.scatter[2 * j + 1];
    weight *= a;
  }
}

double TdScanKernel::TotalInterference(int c) const {
  const int h = m_halfWidth;
  const int jLo = std::max(c - h, 0);
  const int jHi = std::min(c + h, m_materialCount - 1);
  const double* b = m_weighted.data();
  const double* g = m_kernel.data() + 2 * (h + c);  // G(c - j) at g - 2 j
  double total = 0;
#pragma omp simd reduction(+ : total)
  for (int j = jLo; j <= jHi; ++j) total += b[2 * j] * g[-2 * j] - b[2 * j + 1] * g[-2 * j + 1];
  return total;
}
