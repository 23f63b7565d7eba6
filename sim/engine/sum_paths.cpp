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

std::vector<double> FastPhaseSums(const SpectrumSamples& spectrum, const MaterialSamples& material,
                                  int jLo, int jHi, double sign, double zRef, double v, double a) {
  const bool transform =
      g_path == SumsPath::kTransform ||
      (g_path == SumsPath::kAutomatic && TransformPays(jHi - jLo + 1, spectrum.count));
  return transform ? TransformPhaseSums(spectrum, material, jLo, jHi, sign, zRef, v, a)
                   : PhaseSums(spectrum, material, jLo, jHi, sign, zRef, v, a);
}
