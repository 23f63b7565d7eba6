#include "sim/engine/td_scan_kernel.h"

#include <algorithm>

#include "sim/engine/phase_kernels.h"
#include "sim/engine/phase_sums.h"

TdScanKernel::TdScanKernel(const PhaseKernel& kernel, const SpectrumSamples& spectrum,
                           const MaterialSamples& material, int h, double dz, double v, double a)
    : m_kernel(kernel),
      m_halfWidth(h),
      m_materialCount(material.count),
      m_kernelRe(2 * h + 1),
      m_kernelIm(2 * h + 1),
      m_weightedRe(material.count),
      m_weightedIm(material.count) {
  // G(d) is itself a sum over evenly spaced samples, the frequencies, turned by a phase that
  // grows with omega: the material's sums compute it with the roles of depth and frequency
  // swapped, the offsets d dz in place of the frequencies.
  const int n = spectrum.count;
  std::vector<double> power(2 * n, 0);
  for (int k = 0; k < n; ++k) power[2 * k] = 2 * spectrum.power[k];
  std::vector<double> offsets(h + 1);
  for (int d = 0; d <= h; ++d) offsets[d] = d * dz;
  const std::vector<double> g = PhaseSums(kernel, {offsets.data(), nullptr, h + 1},
                                          {power.data(), spectrum.omega, n}, 0, n - 1, 1, 0, v, 1);
  // The pulse power is real, so G(-d) is the conjugate of G(d).
  for (int d = 0; d <= h; ++d) {
    m_kernelRe[h - d] = m_kernelRe[h + d] = g[2 * d];
    m_kernelIm[h - d] = g[2 * d + 1];
    m_kernelIm[h + d] = -g[2 * d + 1];
  }

  double weight = 1;
  for (int j = 0; j < material.count; ++j) {
    m_weightedRe[j] = weight * material.scatter[2 * j];
    m_weightedIm[j] = weight * material.scatter[2 * j + 1];
    weight *= a;
  }
}

double TdScanKernel::TotalInterference(int c) const {
  const int h = m_halfWidth;
  const int jLo = std::max(c - h, 0);
  const int jHi = std::min(c + h, m_materialCount - 1);
  // G(c - j) sits at index j of the kernel shifted by h - c.
  const int shift = h - c + jLo;
  return m_kernel.realDot(m_weightedRe.data() + jLo, m_weightedIm.data() + jLo,
                          m_kernelRe.data() + shift, m_kernelIm.data() + shift, jHi - jLo + 1);
}
