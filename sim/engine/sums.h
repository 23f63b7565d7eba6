// The three sums over the material that dominate every recomputation. Each has a literal form,
// term by term as the model states it, kept as the reference the faster forms are tested against.
#pragma once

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

// out[i] = |sum_j g r_j e^(i omega_i z_j / v)|^2 * P_i: the light the material scatters back.
void ScatterSpectrumLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                            double v, double g, double* out);
void ScatterSpectrum(const SpectrumSamples& spectrum, const MaterialSamples& material, double v,
                     double g, double* out);

// out[k] = 2 S_k sum_j a^(j+1) Re(r_j e^(i (zRef - z_j) omega_k / v)): the spectrometer's signal.
void InterferenceSpectrumLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                                 double zRef, double v, double a, double* out);
void InterferenceSpectrum(const SpectrumSamples& spectrum, const MaterialSamples& material,
                          double zRef, double v, double a, double* out);

// ScatterSpectrum and InterferenceSpectrum at once, sharing the work of their sums: the same
// spectra as each alone.
void ScatterAndInterferenceSpectra(const SpectrumSamples& spectrum, const MaterialSamples& material,
                                   double zRef, double v, double g, double a, double* scatter,
                                   double* interference);

// out[k] = 2 S_k sum_{j=jLo..jHi} a^j Re(r_j e^(i (zMirror - z_j) omega_k / v)): the interference
// at one time-domain mirror position; an empty window (jLo > jHi) gives zeros.
void TdInterferenceLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                           int jLo, int jHi, double zMirror, double v, double a, double* out);
void TdInterference(const SpectrumSamples& spectrum, const MaterialSamples& material, int jLo,
                    int jHi, double zMirror, double v, double a, double* out);

// The forms the three sums above can take: literal; the direct kernel, Horner's rule over the
// material for every frequency (phase_sums.h); the transform, a non-uniform FFT
// (phase_transform.h); or, automatically, whichever of the last two a size rule finds faster.
// The program always runs kAutomatic; tests and benchmarks force the others.
enum class SumsPath { kAutomatic, kLiteral, kDirect, kTransform };
void UseSumsPath(SumsPath path);
SumsPath SumsPathInUse();

// Selects a form of the sums for as long as it lives, then restores the one before.
class SumsPathScope {
 public:
  explicit SumsPathScope(SumsPath path) : m_previous(SumsPathInUse()) { UseSumsPath(path); }
  ~SumsPathScope() { UseSumsPath(m_previous); }
  SumsPathScope(const SumsPathScope&) = delete;
  SumsPathScope& operator=(const SumsPathScope&) = delete;

 private:
  SumsPath m_previous;
};

// Whether the literal forms are selected, as benchmarks and tests select them to time and check
// the fast ones.
bool LiteralSumsInUse();

// Selects the literal sums, or keeps the fast ones, for as long as it lives.
class LiteralSumsScope : public SumsPathScope {
 public:
  explicit LiteralSumsScope(bool literal = true)
      : SumsPathScope(literal ? SumsPath::kLiteral : SumsPath::kAutomatic) {}
};
