// The material: a weak background of random phase with stronger features at a regular spacing,
// and the power spectrum it scatters back.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "sim/detector_signal.h"
#include "sim/dispersion.h"
#include "sim/engine/elementary.h"
#include "sim/engine/sums.h"
#include "sim/random.h"
#include "sim/roll_off.h"
#include "sim/simulation.h"
#include "sim/simulation_engine.h"
#include "sim/threads.h"

namespace {
// Samples whose sine and cosine are worth a thread of their own: some 50 microseconds of work.
constexpr int kSamplesPerBlock = 2048;
}  // namespace

void Simulation::UpdateScatter() {
  KeepMaterial();
  m_scatterSpectrum.assign(m_spectrumCount, 0);
  const SpectrumSamples spectrum{m_frequencyAxis.data(), m_pulseSpectrum.data(), m_spectrumCount};
  const MaterialSamples material{m_scatter.data(), m_materialAxis.data(), m_materialCount};
  if (m_octType == 1) {
    // The spectral-domain measurement's interference sums the same terms at the same
    // frequencies: made here with the scatter's, sharing their work.
    m_interferenceSpectrum.assign(m_spectrumCount, 0);
    const double zRef = ReferenceDepth(*this);
    if (HasRollOff(*this) || HasDispersion(*this)) {
      // The spectrometer weights each cross term by its depth and the dispersion turns it; the
      // scatter's own spectrum is the material's, neither.
      ScatterSpectrum(m_engine->sums, spectrum, material, m_lightSpeed, m_materialStepGain,
                      m_scatterSpectrum.data());
      const std::vector<double> weighted = HasRollOff(*this) ? RolledOffScatter(*this) : m_scatter;
      const MaterialSamples seen{weighted.data(), material.depth, material.count};
      if (HasDispersion(*this) && zRef != 0) {
        DispersedCrossTerm(m_engine->sums, *this, seen, m_interferenceSpectrum.data());
      } else {
        const std::vector<double> omega =
            HasDispersion(*this) ? DispersedFrequencies(*this) : m_frequencyAxis;
        InterferenceSpectrum(m_engine->sums, {omega.data(), spectrum.power, spectrum.count}, seen,
                             zRef, m_lightSpeed, m_materialStepGain, m_interferenceSpectrum.data());
      }
    } else {
      ScatterAndInterferenceSpectra(m_engine->sums, spectrum, material, zRef, m_lightSpeed,
                                    m_materialStepGain, m_materialStepGain,
                                    m_scatterSpectrum.data(), m_interferenceSpectrum.data());
    }
    if (HasFullDetector(*this)) {
      AddReferenceAndAutocorrelation(m_engine->sums, *this, m_interferenceSpectrum.data());
    }
    return;
  }
  ScatterSpectrum(m_engine->sums, spectrum, material, m_lightSpeed, m_materialStepGain,
                  m_scatterSpectrum.data());
}

std::array<double, 4> Simulation::MaterialInputs() const {
  return {m_depthStep, m_featureWidth, static_cast<double>(m_featureSpacing), m_featureStrength};
}

void Simulation::KeepMaterial() {
  const int m = m_materialCount;
  const std::array<double, 4> inputs = MaterialInputs();
  // The samples drawn before stay as they were while the features hold: a deeper material only
  // appends, a shallower one drops its deepest.
  const int kept =
      inputs == m_materialInputs ? std::min(static_cast<int>(m_scatter.size() / 2), m) : 0;
  m_materialInputs = inputs;
  m_scatter.resize(2 * static_cast<size_t>(m));
  if (kept == m) return;
  // Reseeded every time, so the material's phases never change between recomputations.
  RandomGenerator& random = m_engine->random;
  random.SeedRandom(0);
  const double a = Exp10(m_featureStrength / 20);
  // The generator's draws, then the samples from them, spread over threads.
  random.SkipRandom(kept);
  std::vector<int> draws(m - kept);
  random.DrawRandom(m - kept, draws.data());
  ForEachBlock(m - kept, kSamplesPerBlock, [&](int i0, int i1) {
    for (int j = kept + i0; j < kept + i1; ++j) {
      const double phi = (draws[j - kept] / 32767.0) * 2 * 3.141592653589793;
      const SineCosine e = SinCos(phi);
      m_scatter[2 * j] = e.cos / a;
      m_scatter[2 * j + 1] = e.sin / a;
      const int bin = static_cast<int>(std::floor(j * m_depthStep * 1e6 / m_featureWidth));
      if (bin % m_featureSpacing == 2) {
        m_scatter[2 * j] *= a;
        m_scatter[2 * j + 1] *= a;
      }
    }
  });
}
