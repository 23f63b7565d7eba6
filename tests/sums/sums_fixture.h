// A simulation on a silent view, set up from a short list of control changes, and the
// comparison of a curve with its literal counterpart relative to the literal curve's peak (an
// all-zero curve must then be matched exactly).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "headless_view.h"
#include "simulation.h"
#include "sums.h"

// One parameter set: a name for the failure message and the control changes that make it.
struct Setting {
  std::string name;
  std::function<void(Simulation&)> apply;
};

struct SetUpSimulation {
  explicit SetUpSimulation(const Setting& setting) : sim(view) {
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
  HeadlessView view;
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
