// The time-domain scan with the sum over frequencies taken first: at mirror point c the
// interference summed over the spectrum is sum_j a^j Re(r_j G(c - j)), with the kernel
// G(d) = sum_k 2 S_k e^(i omega_k d dz / v) shared by every point of the scan.
#pragma once

#include <vector>

#include "sums.h"

class TdScanKernel {
 public:
  // G for the offsets -h..h and the attenuated amplitudes a^j r_j of the scan's grid.
  TdScanKernel(const SpectrumSamples& spectrum, const MaterialSamples& material, int h, double dz,
               double v, double a);

  // sum_k I_k at mirror point c over the window max(c - h, 0) .. min(c + h, M - 1).
  double TotalInterference(int c) const;

 private:
  int m_halfWidth;
  int m_materialCount;
  std::vector<double> m_kernel;    // G(d) at 2 (d + h), interleaved (re, im)
  std::vector<double> m_weighted;  // a^j r_j, interleaved (re, im)
};
