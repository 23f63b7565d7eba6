// The "exponential of semicircle" window phi(s) = e^(beta (sqrt(1 - (2 s / w)^2) - 1)) on
// |s| <= w/2, zero outside: compact in s, yet its Fourier transform falls off almost as fast as a
// Gaussian's, which is what lets a sum be interpolated from a few grid points.
#pragma once

#include <array>
#include <vector>

#include "sim/engine/phase_kernels.h"

class SemicircleKernel {
 public:
  // w, the grid points under the window, for a grid at least kOversampling times as fine as the
  // modes it carries.
  static constexpr int kWidth = 18;
  static constexpr double kOversampling = 1.4;

  SemicircleKernel();

  double operator()(double s) const;

  // For each place and each of `grids` grids (up to kMostGrids), sum_q phi(f + w/2 - 1 - q)
  // values[g][start + q] over q = 0 .. w - 1 into sums[g], with y = 2 f - 1, f in [0, 1]: the
  // complex grid values (interleaved) under the window around a position f past a grid point,
  // weighted by the window there.
  // The sums run on `kernel`.
  void WindowSums(const PhaseKernel& kernel, const double* const* values, int grids,
                  const GridPlace* places, int count, double* const* sums) const;

  // phiHat(xi) = integral of phi(s) e^(-i xi s) ds at xi = 2 pi m / n, for m = 0 .. count - 1.
  std::vector<double> FourierTransform(int n, int count) const;

 private:
  static constexpr int kDegree = 14;
  // Per grid point q, phi on its unit interval as a polynomial in 2 f - 1: coefficient p of
  // point q at [p][q], so that each step of Horner's rule runs over all points at once.
  std::array<std::array<double, kWidth>, kDegree + 1> m_polynomial;
};
