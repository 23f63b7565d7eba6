#include <gtest/gtest.h>

#include <cmath>

#include "tests/sim/test_simulation.h"

namespace {
double Magnitude(const Simulation& s, int j) {
  return std::hypot(s.m_scatter[2 * j], s.m_scatter[2 * j + 1]);
}
}  // namespace

TEST(Material, FeaturesSitInEverySpacingthBinFromBinTwo) {
  TestSimulation t;
  const int features[][2] = {{62, 92}, {370, 399}, {677, 707}, {985, 1015}, {1293, 1323}};
  int f = 0;
  for (int j = 0; j < t.sim.m_materialCount; ++j) {
    const bool inFeature = f < 5 && j >= features[f][0] && j <= features[f][1];
    EXPECT_NEAR(Magnitude(t.sim, j), inFeature ? 1.0 : 0.001, 1e-12) << j;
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
  ASSERT_GT(t.sim.m_scatter.size(), scatter.size());
  EXPECT_TRUE(std::equal(scatter.begin(), scatter.end(), t.sim.m_scatter.begin()));
}

TEST(Material, AttenuationScalesTheSpectrumByTheSquaredStepGainOnly) {
  TestSimulation t;
  const std::vector<double> spectrum = t.sim.m_scatterSpectrum;
  const double g = t.sim.m_materialStepGain;
  t.sim.SetAttenuation(0);
  ASSERT_EQ(t.sim.m_materialStepGain, 1.0);
  for (size_t i = 0; i < spectrum.size(); ++i) {
    EXPECT_NEAR(spectrum[i], t.sim.m_scatterSpectrum[i] * g * g, 1e-12 * spectrum[i]);
  }
}
