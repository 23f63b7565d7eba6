/*
 * Passes each of the three sums over the material straight to its literal form with the arguments
 * unchanged, so the results land in the caller's out array exactly as the reference form computes
 * them.
 */
#include "sums.h"

void ScatterSpectrum(const SpectrumSamples& spectrum, const MaterialSamples& material, double v,
                     double g, double* out) {
  ScatterSpectrumLiteral(spectrum, material, v, g, out);
}

void InterferenceSpectrum(const SpectrumSamples& spectrum, const MaterialSamples& material,
                          double zRef, double v, double a, double* out) {
  InterferenceSpectrumLiteral(spectrum, material, zRef, v, a, out);
}

void TdInterference(const SpectrumSamples& spectrum, const MaterialSamples& material, int jLo,
                    int jHi, double zMirror, double v, double a, double* out) {
  TdInterferenceLiteral(spectrum, material, jLo, jHi, zMirror, v, a, out);
}
