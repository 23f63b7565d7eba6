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

// out[k] = 2 S_k sum_{j=jLo..jHi} a^j Re(r_j e^(i (zMirror - z_j) omega_k / v)): the interference
// at one time-domain mirror position; an empty window (jLo > jHi) gives zeros.
void TdInterferenceLiteral(const SpectrumSamples& spectrum, const MaterialSamples& material,
                           int jLo, int jHi, double zMirror, double v, double a, double* out);
void TdInterference(const SpectrumSamples& spectrum, const MaterialSamples& material, int jLo,
                    int jHi, double zMirror, double v, double a, double* out);

// Makes the three forms above run their literal versions, so that a benchmark can time whole
// recomputations and scans both ways; the program itself never calls it.
void UseLiteralSums(bool literal);
bool LiteralSumsInUse();

// Selects the literal sums, or keeps the fast ones, for as long as it lives.
class LiteralSumsScope {
 public:
  explicit LiteralSumsScope(bool literal = true) { UseLiteralSums(literal); }
  ~LiteralSumsScope() { UseLiteralSums(false); }
  LiteralSumsScope(const LiteralSumsScope&) = delete;
  LiteralSumsScope& operator=(const LiteralSumsScope&) = delete;
};
