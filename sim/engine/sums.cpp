// The forms of the sums the program runs: Horner's rule over the evenly spaced material with the
// frequencies spread over SIMD lanes and threads (phase_sums.cpp), or a non-uniform FFT
// (phase_transform.cpp) where that is faster (sum_paths.cpp).
#include "sim/engine/sums.h"

#include "sim/engine/sum_paths.h"
#include "sim/threads.h"

namespace {
// Frequencies worth a thread of their own: some 50 microseconds of work.
constexpr int kFrequenciesPerBlock = 32768;

// The spectra from their phase sums t.
void ScatterFromSums(const std::vector<double>& t, const SpectrumSamples& spectrum, double g,
                     double* out) {
  ForEachBlock(spectrum.count, kFrequenciesPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const double re = g * t[2 * i];
      const double im = g * t[2 * i + 1];
      out[i] = (im * im + re * re) * spectrum.power[i];
    }
  });
}

// Scatterer j carries a^(j+1): one factor a outside the sum.
void InterferenceFromSums(const std::vector<double>& t, const SpectrumSamples& spectrum, double a,
                          double* out) {
  ForEachBlock(spectrum.count, kFrequenciesPerBlock, [&](int k0, int k1) {
    for (int k = k0; k < k1; ++k) out[k] = 2 * spectrum.power[k] * (a * t[2 * k]);
  });
}
}  // namespace

void ScatterSpectrum(const SumsChoice& choice, const SpectrumSamples& spectrum,
                     const MaterialSamples& material, double v, double g, double* out) {
  if (choice.path == SumsPath::kLiteral) {
    return ScatterSpectrumLiteral(spectrum, material, v, g, out);
  }
  ScatterFromSums(FastPhaseSums(choice, spectrum, material, 0, material.count - 1, 1, 0, v, 1),
                  spectrum, g, out);
}

void InterferenceSpectrum(const SumsChoice& choice, const SpectrumSamples& spectrum,
                          const MaterialSamples& material, double zRef, double v, double a,
                          double* out) {
  if (choice.path == SumsPath::kLiteral) {
    return InterferenceSpectrumLiteral(spectrum, material, zRef, v, a, out);
  }
  InterferenceFromSums(
      FastPhaseSums(choice, spectrum, material, 0, material.count - 1, -1, zRef, v, a), spectrum, a,
      out);
}

void ScatterAndInterferenceSpectra(const SumsChoice& choice, const SpectrumSamples& spectrum,
                                   const MaterialSamples& material, double zRef, double v, double g,
                                   double a, double* scatter, double* interference) {
  // The two share their work only about one reference depth, the scatter's 0.
  if (choice.path == SumsPath::kLiteral || zRef != 0) {
    ScatterSpectrum(choice, spectrum, material, v, g, scatter);
    InterferenceSpectrum(choice, spectrum, material, zRef, v, a, interference);
    return;
  }
  const std::vector<std::vector<double>> t = FastPhaseSumsTogether(
      choice, spectrum, material, 0, material.count - 1, 0, v, {{1, 1}, {-1, a}});
  ScatterFromSums(t[0], spectrum, g, scatter);
  InterferenceFromSums(t[1], spectrum, a, interference);
}

void TdInterference(const SumsChoice& choice, const SpectrumSamples& spectrum,
                    const MaterialSamples& material, int jLo, int jHi, double zMirror, double v,
                    double a, double* out) {
  if (choice.path == SumsPath::kLiteral) {
    return TdInterferenceLiteral(spectrum, material, jLo, jHi, zMirror, v, a, out);
  }
  const std::vector<double> t =
      FastPhaseSums(choice, spectrum, material, jLo, jHi, -1, zMirror, v, a);
  for (int k = 0; k < spectrum.count; ++k) out[k] = 2 * spectrum.power[k] * t[2 * k];
}
