// The common shape of the three sums: evenly spaced scatterers, each turned by a phase that grows
// linearly with its depth, so the sum over the material is a polynomial in one rotation.
#pragma once

#include <vector>

#include "sim/engine/sums.h"

// For every frequency k, the complex sum over j = jLo..jHi of a^j r_j e^(i sign (z_j - zRef)
// omega_k / v), returned interleaved (re, im). Needs evenly spaced depths z_j = z_0 + j dz.
// The inner loops run on `kernel`.
std::vector<double> PhaseSums(const PhaseKernel& kernel, const SpectrumSamples& spectrum,
                              const MaterialSamples& material, int jLo, int jHi, double sign,
                              double zRef, double v, double a);
