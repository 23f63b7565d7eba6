#include "sim/engine/sum_paths.h"

#include "sim/engine/phase_sums.h"
#include "sim/engine/phase_transform.h"

namespace {
bool TransformRuns(SumsPath path, int m, int n) {
  return path == SumsPath::kTransform || (path == SumsPath::kAutomatic && TransformPays(m, n));
}
}  // namespace

std::vector<double> FastPhaseSums(const SumsChoice& choice, const SpectrumSamples& spectrum,
                                  const MaterialSamples& material, int jLo, int jHi, double sign,
                                  double zRef, double v, double a) {
  return TransformRuns(choice.path, jHi - jLo + 1, spectrum.count)
             ? TransformPhaseSums(choice.Kernel(), spectrum, material, jLo, jHi, sign, zRef, v, a)
             : PhaseSums(choice.Kernel(), spectrum, material, jLo, jHi, sign, zRef, v, a);
}

std::vector<std::vector<double>> FastPhaseSumsTogether(const SumsChoice& choice,
                                                       const SpectrumSamples& spectrum,
                                                       const MaterialSamples& material, int jLo,
                                                       int jHi, double zRef, double v,
                                                       const std::vector<PhaseOf>& phases) {
  if (TransformRuns(choice.path, jHi - jLo + 1, spectrum.count)) {
    return TransformPhaseSumsTogether(choice.Kernel(), spectrum, material, jLo, jHi, zRef, v,
                                      phases);
  }
  std::vector<std::vector<double>> sums;
  for (const PhaseOf& phase : phases) {
    sums.push_back(
        PhaseSums(choice.Kernel(), spectrum, material, jLo, jHi, phase.sign, zRef, v, phase.a));
  }
  return sums;
}
