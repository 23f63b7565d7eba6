// The simulation as the program starts, on a view that records what the model asks of the window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/recording_view.h"
#include "sim/simulation.h"

// The state as the program starts: defaults, then the constructor's Recompute, with a fixed seed.
struct TestSimulation {
  explicit TestSimulation(unsigned seed = 1) : sim(view) {
    sim.SetMeasurementSeed(seed);
    sim.Recompute();
  }
  RecordingView view;
  Simulation sim;
};

// Whether every curve is exactly as long as its count (the scatter holds complex pairs), naming
// the first that is not.
inline testing::AssertionResult CurvesAsLongAsTheirCounts(const Simulation& s) {
  const struct {
    const char* name;
    const std::vector<double>& curve;
    int length;
  } curves[] = {
      {"materialAxis", s.m_materialAxis, s.m_materialCount},
      {"scatter", s.m_scatter, 2 * s.m_materialCount},
      {"measureAxis", s.m_measureAxis, s.m_measureCount},
      {"measuredScatter", s.m_measuredScatter, s.m_measureCount},
      {"pulseAxis", s.m_pulseAxis, s.m_pulseCount},
      {"pulse", s.m_pulse, s.m_pulseCount},
      {"frequencyAxis", s.m_frequencyAxis, s.m_spectrumCount},
      {"pulseSpectrum", s.m_pulseSpectrum, s.m_spectrumCount},
      {"scatterSpectrum", s.m_scatterSpectrum, s.m_spectrumCount},
      {"interferenceSpectrum", s.m_interferenceSpectrum, s.m_spectrumCount},
  };
  for (const auto& c : curves) {
    if (c.curve.size() != static_cast<size_t>(c.length)) {
      return testing::AssertionFailure()
             << c.name << " holds " << c.curve.size() << " values for " << c.length;
    }
  }
  return testing::AssertionSuccess();
}

// The largest absolute value of a curve, the scale for relative comparisons.
inline double Peak(const std::vector<double>& curve) {
  double peak = 0;
  for (double v : curve) peak = std::max(peak, v < 0 ? -v : v);
  return peak;
}

// The width at half the peak of a sampled curve near sample `at`, by straight lines between the
// samples, in samples. (Far from it, over wavelength, the resampling makes peaks of its own.)
inline double HalfWidth(const std::vector<double>& d, int at) {
  const int reach = std::max(8, static_cast<int>(d.size()) / 8);
  const auto first = d.begin() + std::max(0, at - reach);
  const auto last = d.begin() + std::min(static_cast<int>(d.size()), at + reach);
  const int top = static_cast<int>(std::max_element(first, last) - d.begin());
  const double half = d[top] / 2;
  int lo = top, hi = top;
  while (d[lo - 1] > half) --lo;
  while (d[hi + 1] > half) ++hi;
  const double left = lo - (d[lo] - half) / (d[lo] - d[lo - 1]);
  const double right = hi + (d[hi] - half) / (d[hi] - d[hi + 1]);
  return right - left;
}
