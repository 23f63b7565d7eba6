// A simulation on a silent view, set up from a short list of control changes; settings several
// suites share; and the comparison of a curve with its literal counterpart relative to a peak (an
// all-zero curve must then be matched exactly), at every frequency or at sampled ones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sim/engine/sums.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "tests/scenes/scenes.h"

// One parameter set: a name for the failure message and the control changes that make it.
struct Setting {
  std::string name;
  std::function<void(Simulation&)> apply;
};

// A scene of the shared catalogue. The sums read no slider, so the steps' slider drops go to a
// view of their own.
inline Setting SceneSetting(const std::string& name) {
  const NamedScene& scene = Scene(name);
  return {scene.name, [&scene](Simulation& s) {
            RecordingView drops;
            ASSERT_EQ(ApplySteps(s, drops, scene), "");
          }};
}

// Its sums run as `sums` names.
struct SetUpSimulation {
  explicit SetUpSimulation(const Setting& setting, const SumsChoice& sums = {}) : sim(view) {
    sim.ChooseSums(sums);
    sim.SetMeasurementSeed(3);
    sim.Recompute();
    setting.apply(sim);
  }
  SpectrumSamples Spectrum() const {
    return {sim.m_frequencyAxis.data(), sim.m_pulseSpectrum.data(), sim.m_spectrumCount};
  }
  MaterialSamples Material() const {
    return {sim.m_scatter.data(), sim.m_materialAxis.data(), sim.m_materialCount};
  }
  RecordingView view;
  Simulation sim;
};

inline void ExpectCloseToPeak(const std::vector<double>& fast, const std::vector<double>& literal,
                              const std::string& what, double tolerance = 1e-9) {
  ASSERT_EQ(fast.size(), literal.size()) << what;
  double peak = 0;
  for (double v : literal) peak = std::max(peak, std::fabs(v));
  for (size_t i = 0; i < fast.size(); ++i) {
    ASSERT_NEAR(fast[i], literal[i], tolerance * peak) << what << " at " << i;
  }
}

// Both spectral sums in their literal form at the frequencies `sampled` only.
struct SampledLiteralSums {
  SampledLiteralSums(const SetUpSimulation& t, const std::vector<int>& sampled)
      : scatter(sampled.size()), interference(sampled.size()) {
    const Simulation& s = t.sim;
    std::vector<double> omega;
    std::vector<double> power;
    for (int k : sampled) {
      omega.push_back(s.m_frequencyAxis[k]);
      power.push_back(s.m_pulseSpectrum[k]);
    }
    const SpectrumSamples subset{omega.data(), power.data(), static_cast<int>(sampled.size())};
    ScatterSpectrumLiteral(subset, t.Material(), s.m_lightSpeed, s.m_materialStepGain,
                           scatter.data());
    InterferenceSpectrumLiteral(subset, t.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                                s.m_materialStepGain, interference.data());
  }
  std::vector<double> scatter;
  std::vector<double> interference;
};

// max |fast_i - literal_p| / max |fast| over the frequencies i sampled as p.
inline double SampledDeviation(const std::vector<double>& fast, const std::vector<int>& sampled,
                               const std::vector<double>& literal) {
  double peak = 0;
  for (double v : fast) peak = std::max(peak, std::fabs(v));
  double worst = 0;
  for (size_t p = 0; p < sampled.size(); ++p) {
    worst = std::max(worst, std::fabs(fast[sampled[p]] - literal[p]));
  }
  return worst / peak;
}
