#include "sim/engine/sum_paths.h"

#include "sim/engine/phase_sums.h"
#include "sim/engine/phase_transform.h"

namespace {
SumsPath g_path = SumsPath::kAutomatic;
}  // namespace

void UseSumsPath(SumsPath path) {
  g_path = path;
}

SumsPath SumsPathInUse() {
  return g_path;
}

bool LiteralSumsInUse() {
  return g_path == SumsPath::kLiteral;
}

namespace {
bool TransformRuns(int m, int n) {
  return g_path == SumsPath::kTransform || (g_path == SumsPath::kAutomatic && TransformPays(m, n));
}
}  // namespace

std::vector<double> FastPhaseSums(const SpectrumSamples& spectrum, const MaterialSamples& material,
                                  int jLo, int jHi, double sign, double zRef, double v, double a) {
  return TransformRuns(jHi - jLo + 1, spectrum.count)
             ? TransformPhaseSums(spectrum, material, jLo, jHi, sign, zRef, v, a)
             : PhaseSums(spectrum, material, jLo, jHi, sign, zRef, v, a);
}

std::vector<std::vector<double>> FastPhaseSumsTogether(const SpectrumSamples& spectrum,
                                                       const MaterialSamples& material, int jLo,
                                                       int jHi, double zRef, double v,
                                                       const std::vector<PhaseOf>& phases) {
  if (TransformRuns(jHi - jLo + 1, spectrum.count)) {
    return TransformPhaseSumsTogether(spectrum, material, jLo, jHi, zRef, v, phases);
  }
  std::vector<std::vector<double>> sums;
  for (const PhaseOf& phase : phases) {
    sums.push_back(PhaseSums(spectrum, material, jLo, jHi, phase.sign, zRef, v, phase.a));
  }
  return sums;
}
