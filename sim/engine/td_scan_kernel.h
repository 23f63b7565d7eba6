// The time-domain scan with the sum over frequencies taken first: at mirror point c the
// interference summed over the spectrum is sum_j a^j Re(r_j G(c - j)), with the kernel
// G(d) = sum_k 2 S_k e^(i omega_k d dz / v) shared by every point of the scan.
#pragma once

#include <vector>

#include "sim/engine/sums.h"

class TdScanKernel {
 public:
  // G for the offsets -h..h and the attenuated amplitudes a^j r_j of the scan's grid; the
  // frequencies must be evenly spaced, as they are in time-domain mode.
  // Its sums and dot products run on `kernel`.
  TdScanKernel(const PhaseKernel& kernel, const SpectrumSamples& spectrum,
               const MaterialSamples& material, int h, double dz, double v, double a);

  // sum_k I_k at mirror point c over the window max(c - h, 0) .. min(c + h, M - 1).
  double TotalInterference(int c) const;

 private:
  const PhaseKernel& m_kernel;
  int m_halfWidth;
  int m_materialCount;
  // G(h - i) at i = 0 .. 2h, so that G(c - j) runs forward with j.
  std::vector<double> m_kernelRe;
  std::vector<double> m_kernelIm;
  // a^j r_j.
  std::vector<double> m_weightedRe;
  std::vector<double> m_weightedIm;
};
