#include "sim/dispersion.h"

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
