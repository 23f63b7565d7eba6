#include "sim/dispersion.h"

#include "sim/detector_signal.h"
#include "sim/engine/elementary.h"
#include "sim/engine/sums.h"
#include "sim/simulation.h"

namespace {
// fs^2/mm to s^2/m.
constexpr double kDispersionUnit = 1e-27;
// Microns to metres.
constexpr double kMicron = 1e-6;
}  // namespace

bool HasDispersion(const Simulation& s) {
  return s.m_octType == 1 && s.m_dispersion != 0;
}

bool HasCompensation(const Simulation& s) {
  return s.m_octType == 1 && s.m_dispersionCompensation > 0 && s.m_dispersion != 0;
}

// Light crossing depth z of a dispersive material turns by beta(omega) z, where about the centre
// frequency beta = omega / v + (1/2) beta2 (omega - omega0)^2 to second order: the model's own
// omega z / v (the group delay's first order is the depth itself), plus the term that makes the
// group delay depend on the frequency. With zero delay at depth 0 the cross term's phase
// -beta(omega) z is then the undispersed phase at the frequency v beta(omega).
std::vector<double> DispersedFrequencies(const Simulation& s) {
  std::vector<double> omega(s.m_frequencyAxis);
  const double beta2 = s.m_dispersion * kDispersionUnit;
  for (double& w : omega) {
    const double d = w - s.m_centreFrequency;
    w += s.m_lightSpeed * beta2 / 2 * d * d;
  }
  return omega;
}

double DispersionPhase(const Simulation& s, double omega, double depth) {
  const double d = omega - s.m_centreFrequency;
  return s.m_dispersion * kDispersionUnit / 2 * d * d * depth;
}

// With C_k = sum_j a^(j+1) r_j e^(-i omega'_k z_j / v) the term is 2 S_k Re(e^(i alpha_k) C_k),
// alpha_k = omega_k zRef / v: the sums at zero reference give 2 S_k Re C_k, and of the amplitudes
// turned by -i, 2 S_k Im C_k.
void DispersedCrossTerm(const SumsChoice& sums, const Simulation& s,
                        const MaterialSamples& material, double* out) {
  const int n = s.m_spectrumCount;
  const std::vector<double> omega = DispersedFrequencies(s);
  const SpectrumSamples spectrum{omega.data(), s.m_pulseSpectrum.data(), n};
  std::vector<double> turned(2 * static_cast<size_t>(material.count));
  for (int j = 0; j < material.count; ++j) {
    turned[2 * j] = material.scatter[2 * j + 1];
    turned[2 * j + 1] = -material.scatter[2 * j];
  }
  std::vector<double> imaginary(n);
  InterferenceSpectrum(sums, spectrum, material, 0, s.m_lightSpeed, s.m_materialStepGain, out);
  InterferenceSpectrum(sums, spectrum, {turned.data(), material.depth, material.count}, 0,
                       s.m_lightSpeed, s.m_materialStepGain, imaginary.data());
  const double zRef = ReferenceDepth(s);
  for (int k = 0; k < n; ++k) {
    const SineCosine e = SinCos(s.m_frequencyAxis[k] * zRef / s.m_lightSpeed);
    out[k] = e.cos * out[k] - e.sin * imaginary[k];
  }
}
