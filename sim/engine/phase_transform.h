// The phase sums of phase_sums.h by a non-uniform FFT: the material's evenly spaced amplitudes
// are transformed once onto an oversampled grid, and each frequency's sum is interpolated from
// the few grid points around its phase. Costs O((M + N) log M) instead of O(M N).
#pragma once

#include <vector>

#include "sim/engine/sums.h"

// The same sums as PhaseSums, for any frequencies, within about 1e-12 of the largest of them; the
// window's sums run on `kernel`.
std::vector<double> TransformPhaseSums(const PhaseKernel& kernel, const SpectrumSamples& spectrum,
                                       const MaterialSamples& material, int jLo, int jHi,
                                       double sign, double zRef, double v, double a);

// A sum's own phase factors among several made together: the sign of its phases and its weight.
struct PhaseOf {
  double sign;
  double a;
};

// The sums of TransformPhaseSums for up to two phase factors at once, over the same frequencies,
// terms and reference depth: their grids transformed side by side, and each frequency's place
// and window weights worked out once for all; each sum the bits it has made alone.
std::vector<std::vector<double>> TransformPhaseSumsTogether(const PhaseKernel& kernel,
                                                            const SpectrumSamples& spectrum,
                                                            const MaterialSamples& material,
                                                            int jLo, int jHi, double zRef, double v,
                                                            const std::vector<PhaseOf>& phases);

// Whether the transform is faster than the direct kernel (phase_sums.h) on m terms at n
// frequencies: a rule on the sizes alone, the same whatever the thread count.
bool TransformPays(int m, int n);
