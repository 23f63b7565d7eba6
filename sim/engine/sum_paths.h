// The choice between the fast forms of the phase sums behind the three sums of sums.h.
#pragma once

#include <vector>

#include "sim/engine/phase_transform.h"
#include "sim/engine/sums.h"

// PhaseSums (phase_sums.h) on the form the choice names: the direct kernel, the transform, or
// under kAutomatic whichever TransformPays names. Not for kLiteral, which has no phase sums of
// its own; the direct kernel runs then.
std::vector<double> FastPhaseSums(const SumsChoice& choice, const SpectrumSamples& spectrum,
                                  const MaterialSamples& material, int jLo, int jHi, double sign,
                                  double zRef, double v, double a);

// FastPhaseSums of the same terms and reference depth for up to two phase factors at once,
// sharing the transform's work where the transform runs: the same sums as one at a time.
std::vector<std::vector<double>> FastPhaseSumsTogether(const SumsChoice& choice,
                                                       const SpectrumSamples& spectrum,
                                                       const MaterialSamples& material, int jLo,
                                                       int jHi, double zRef, double v,
                                                       const std::vector<PhaseOf>& phases);
