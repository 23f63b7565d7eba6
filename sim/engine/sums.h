// The three sums over the material that dominate every recomputation. Each has a literal form,
// term by term as the model states it, kept as the reference the faster forms are tested against.
#pragma once

#include "sim/engine/phase_kernels.h"

// M complex scatter amplitudes r_j, interleaved (re, im), at depths z_j (m).
struct MaterialSamples {
  const double* scatter;
  const double* depth;
  int count;
};

// N angular frequencies (rad/s) and the pulse power spectrum at each.
struct SpectrumSamples {
  const double* omega;
  const double* power;
  int count;
};

// The forms the three sums below can take: literal; the direct kernel, Horner's rule over the
// material for every frequency (phase_sums.h); the transform, a non-uniform FFT
// (phase_transform.h); or, automatically, whichever of the last two a size rule finds faster.
enum class SumsPath { kAutomatic, kLiteral, kDirect, kTransform };

// How one simulation's sums run: their form, and the compiled kernel of their inner loops (none
// named: the widest this processor runs). The program always runs the automatic form on the
// widest kernel; tests and benchmarks name others to check and time them.
struct SumsChoice {
  SumsPath path = SumsPath::kAutomatic;
  const PhaseKernel* kernel = nullptr;

  const PhaseKernel& Kernel() const { return kernel ? *kernel : WidestPhaseKernel(); }
};

// out[i] = |sum_j g r_j e^(i omega_i z_j / v)|^2 * P_i: the light the material scatters back.
void ScatterSpectrumLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                            double v, double g, double* out);
void ScatterSpectrum(const SumsChoice& choice, const SpectrumSamples& spectrum,
                     const MaterialSamples& material, double v, double g, double* out);

// out[k] = 2 S_k sum_j a^(j+1) Re(r_j e^(i (zRef - z_j) omega_k / v)): the spectrometer's signal.
void InterferenceSpectrumLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                                 double zRef, double v, double a, double* out);
void InterferenceSpectrum(const SumsChoice& choice, const SpectrumSamples& spectrum,
                          const MaterialSamples& material, double zRef, double v, double a,
                          double* out);

// ScatterSpectrum and InterferenceSpectrum at once, sharing the work of their sums: the same
// spectra as each alone.
void ScatterAndInterferenceSpectra(const SumsChoice& choice, const SpectrumSamples& spectrum,
                                   const MaterialSamples& material, double zRef, double v, double g,
                                   double a, double* scatter, double* interference);

// out[k] = 2 S_k sum_{j=jLo..jHi} a^j Re(r_j e^(i (zMirror - z_j) omega_k / v)): the interference
// at one time-domain mirror position; an empty window (jLo > jHi) gives zeros.
void TdInterferenceLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                           int jLo, int jHi, double zMirror, double v, double a, double* out);
void TdInterference(const SumsChoice& choice, const SpectrumSamples& spectrum,
                    const MaterialSamples& material, int jLo, int jHi, double zMirror, double v,
                    double a, double* out);
