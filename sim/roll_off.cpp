#include "sim/roll_off.h"

#include <cmath>

#include "sim/detector_signal.h"
#include "sim/engine/elementary.h"
#include "sim/simulation.h"

namespace {
constexpr double kLn2 = 0.6931471805599453;
}  // namespace

bool HasRollOff(const Simulation& s) {
  return s.m_octType == 1 && (s.m_elementFill > 0 || s.m_spectrometerResolution > 0);
}

// An element of width D about omega_k reads the mean of the cross term cos(omega tau + phi) over
// its width, (1/D) int cos(omega tau + phi) d omega = sinc(D tau / 2) cos(omega_k tau + phi):
// the interference at its centre, scaled by a factor of the delay alone. The optics blur the
// spectrum with a Gaussian of FWHM W, sigma = W / (2 sqrt(2 ln 2)), before the elements; the
// convolution scales the same cosine by the Gaussian's transform, exp(-sigma^2 tau^2 / 2) =
// exp(-W^2 tau^2 / (16 ln 2)). The source's power is taken at the element's centre, as the
// point sampling does. Both widths are shares of the mean element spacing.
double RollOffWeight(const Simulation& s, double delay) {
  const double width = s.m_elementFill / 100 * s.m_frequencyStep;
  const double blur = s.m_spectrometerResolution / 100 * s.m_frequencyStep;
  const double x = width * delay / 2;
  const double box = x == 0 ? 1 : Sin(x) / x;
  return box * std::exp(-(blur * delay) * (blur * delay) / (16 * kLn2));
}

std::vector<double> RolledOffScatter(const Simulation& s) {
  std::vector<double> weighted(s.m_scatter.size());
  const double zRef = ReferenceDepth(s);
  for (int j = 0; j < s.m_materialCount; ++j) {
    const double w = RollOffWeight(s, (s.m_materialAxis[j] - zRef) / s.m_lightSpeed);
    weighted[2 * j] = w * s.m_scatter[2 * j];
    weighted[2 * j + 1] = w * s.m_scatter[2 * j + 1];
  }
  return weighted;
}
