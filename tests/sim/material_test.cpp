/*
 * Checks the random scatterers of the material and their spectrum. The samples are stored as
 * interleaved pairs, and their magnitude depends on whether they lie in a feature or in the
 * background. The tests establish that the samples repeat on recomputation, that a deeper material
 * extends them, and that kept amplitudes match newly drawn ones after a chain of changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tests/sim/test_simulation.h"

namespace {
// Sample j takes the two values at 2j and 2j + 1, so j must stay below m_materialCount.
double Magnitude(const Simulation& s, int j) {
  return std::hypot(s.m_scatter[2 * j], s.m_scatter[2 * j + 1]);
}
}  // namespace

TEST(Material, FeaturesSitInEverySpacingthBinFromBinTwo) {
  TestSimulation t;
  // A 5 micron feature spans 5 / 0.1625 = 30.77 samples. Bin 2 runs from 61.5 to 92.3, hence
  // samples 62 to 92, and bin 12 from 369.2 to 400, hence 370 to 399. The background lies 60 dB
  // lower, at 10^(-60/20) = 0.001.
  const int features[][2] = {{62, 92}, {370, 399}, {677, 707}, {985, 1015}, {1293, 1323}};
  int f = 0;
  for (int j = 0; j < t.sim.m_materialCount; ++j) {
    const bool inFeature = f < 5 && j >= features[f][0] && j <= features[f][1];
    EXPECT_NEAR(Magnitude(t.sim, j), inFeature ? 1.0 : 0.001, 1e-12) << j;
    // Moves on only after the last sample of a feature; the test of f keeps the index inside the
    // table once all five are passed.
    if (f < 5 && j == features[f][1]) ++f;
  }
}

TEST(Material, ZeroStrengthMakesFeaturesAndBackgroundAlike) {
  TestSimulation t;
  t.sim.SetFeatureStrength(0);
  for (int j = 0; j < t.sim.m_materialCount; ++j) EXPECT_NEAR(Magnitude(t.sim, j), 1, 1e-12);
}

TEST(Material, IsTheSameOnEveryRecomputation) {
  TestSimulation t;
  const std::vector<double> scatter = t.sim.m_scatter;
  const std::vector<double> spectrum = t.sim.m_scatterSpectrum;
  t.sim.Recompute();
  EXPECT_EQ(t.sim.m_scatter, scatter);
  EXPECT_EQ(t.sim.m_scatterSpectrum, spectrum);
}

TEST(Material, DeeperMaterialKeepsTheSamplesItHadAndAppends) {
  TestSimulation t;
  const std::vector<double> scatter = t.sim.m_scatter;
  t.sim.SetMaterialDepth(300);
  // std::equal reads as many values from the second range as the first holds, so the size must be
  // checked before it.
  ASSERT_GT(t.sim.m_scatter.size(), scatter.size());
  EXPECT_TRUE(std::equal(scatter.begin(), scatter.end(), t.sim.m_scatter.begin()));
}

// The amplitudes are kept between recomputations: after any path of changes they are still the
// ones a fresh simulation draws for the state reached.
TEST(Material, KeptAmplitudesAreThoseOfAFreshStateAfterEachChange) {
  // The steps build on one another, so each starts from the amplitudes the previous one left.
  TestSimulation t;
  const std::vector<std::pair<const char*, std::function<void(Simulation&)>>> steps = {
      {"deeper", [](Simulation& s) { s.SetMaterialDepth(400); }},
      {"shallower", [](Simulation& s) { s.SetMaterialDepth(120); }},
      {"feature width", [](Simulation& s) { s.SetFeatureWidth(9); }},
      {"spacing", [](Simulation& s) { s.SetFeatureSpacing(4); }},
      {"strength", [](Simulation& s) { s.SetFeatureStrength(20); }},
      {"depth step, deeper",
       [](Simulation& s) {
         s.SetWavelength(800);
         s.SetMaterialDepth(300);
       }},
      {"refractive index", [](Simulation& s) { s.SetRefractiveIndex("1.5"); }},
      {"the features back",
       [](Simulation& s) {
         s.SetFeatureWidth(5);
         s.SetFeatureSpacing(10);
         s.SetFeatureStrength(60);
       }},
  };
  for (const auto& [name, change] : steps) {
    change(t.sim);
    RecordingView view;
    Simulation fresh(view);
    // The fields are written directly, so no link runs and one Recompute draws everything. A new
    // step that changes another parameter the scatter depends on needs that field copied here too.
    fresh.m_refractiveIndex = t.sim.m_refractiveIndex;
    fresh.m_wavelength = t.sim.m_wavelength;
    fresh.m_materialDepth = t.sim.m_materialDepth;
    fresh.m_featureWidth = t.sim.m_featureWidth;
    fresh.m_featureSpacing = t.sim.m_featureSpacing;
    fresh.m_featureStrength = t.sim.m_featureStrength;
    fresh.Recompute();
    ASSERT_EQ(fresh.m_materialCount, t.sim.m_materialCount) << name;
    EXPECT_EQ(t.sim.m_scatter, fresh.m_scatter) << name;
  }
}

TEST(Material, AttenuationScalesTheSpectrumByTheSquaredStepGainOnly) {
  TestSimulation t;
  const std::vector<double> spectrum = t.sim.m_scatterSpectrum;
  const double g = t.sim.m_materialStepGain;
  t.sim.SetAttenuation(0);
  ASSERT_EQ(t.sim.m_materialStepGain, 1.0);
  for (size_t i = 0; i < spectrum.size(); ++i) {
    // With no attenuation the gain is 1, which leaves the bare spectrum to scale by g squared. The
    // tolerance is relative to each value, so weak and strong terms are held to the same
    // precision.
    EXPECT_NEAR(spectrum[i], t.sim.m_scatterSpectrum[i] * g * g, 1e-12 * spectrum[i]);
  }
}
