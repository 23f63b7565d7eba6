#include "sim/detector_signal.h"

#include <algorithm>
#include <vector>

#include "sim/dispersion.h"
#include "sim/engine/sums.h"
#include "sim/simulation.h"

namespace {
// Microns to metres.
constexpr double kMicron = 1e-6;
}  // namespace

bool HasFullDetector(const Simulation& s) {
  return s.m_octType == 1 && s.m_fullDetector;
}

double ReferenceDepth(const Simulation& s) {
  if (s.m_octType != 1) return 0;
  return std::min(s.m_referenceDepth, s.m_materialDepth) * kMicron;
}

bool ShowsNegativeDelays(const Simulation& s) {
  return s.m_octType == 1 && s.m_negativeDelays;
}

int PositiveDelayCount(const Simulation& s) {
  return s.m_measureCount - ZeroDelayIndex(s);
}

int ZeroDelayIndex(const Simulation& s) {
  return ShowsNegativeDelays(s) ? s.m_measureCount / 2 : 0;
}

// With the reference's field sqrt(S) and scatterer j's sqrt(S) b_j e^(-i omega tau_j), b_j =
// a^(j+1) r_j attenuated as in the cross term, the detector reads
//   S |1 + sum_j b_j e^(-i omega tau_j)|^2
//     = S + 2 S sum_j Re(b_j e^(-i omega tau_j)) + S |sum_j b_j e^(-i omega z_j / v)|^2.
// The middle term is the cross term the model always had. The first, the DC term, peaks at zero
// delay; the last is the scatterers' own power spectrum, weighted as the detector sees them: its
// pairs j, l beat at the delay (z_j - z_l) / v whatever the reference, so two reflectors show at
// their separation, and each one's |b_j|^2 adds to the zero delay. The sum over pairs is that
// one square, so its cost is that of one more sum over the material, not of M^2 pairs. The
// dispersion turns the pairs too, by their depth difference; the spectrometer's roll-off is left
// to the cross term.
void AddReferenceAndAutocorrelation(const SumsChoice& sums, const Simulation& s,
                                    double* interference) {
  const int m = s.m_materialCount;
  const int n = s.m_spectrumCount;
  std::vector<double> detected(2 * static_cast<size_t>(m));
  double weight = s.m_materialStepGain;  // scatterer j carries a^(j+1)
  for (int j = 0; j < m; ++j) {
    detected[2 * j] = weight * s.m_scatter[2 * j];
    detected[2 * j + 1] = weight * s.m_scatter[2 * j + 1];
    weight *= s.m_materialStepGain;
  }
  const std::vector<double> omega = HasDispersion(s) ? DispersedFrequencies(s) : s.m_frequencyAxis;
  std::vector<double> beating(n);
  ScatterSpectrum(sums, {omega.data(), s.m_pulseSpectrum.data(), n},
                  {detected.data(), s.m_materialAxis.data(), m}, s.m_lightSpeed, 1, beating.data());
  for (int k = 0; k < n; ++k) interference[k] += s.m_pulseSpectrum[k] + beating[k];
}
