// The fast spectral-domain sums against their literal forms, through whole recomputations.
#include <utility>

#include "sim/threads.h"
#include "tests/sim/engine/sums_fixture.h"

namespace {
const std::vector<Setting>& SpectralSettings() {
  static const std::vector<Setting> settings = {
      {"defaults, &Length", [](Simulation&) {}},
      {"&Freq", [](Simulation& s) { s.SetSpreadOver(1); }},
      {"divide by pulse spectrum", [](Simulation& s) { s.SetDividePulse(1); }},
      {"refractive index 1.4", [](Simulation& s) { s.SetRefractiveIndex("1.4"); }},
      SceneSetting("500 nm, 400 nm, 300 um"),
      {"no attenuation, strong features",
       [](Simulation& s) {
         s.SetAttenuation(0);
         s.SetFeatureStrength(100);
       }},
      SceneSetting("200 dB/mm, 2000 elements over 10 THz"),
      // Zero and negative frequencies at the low end; the wavelength grid folds over.
      {"span 800 THz, dividing",
       [](Simulation& s) {
         s.SetLinkCcdSpan(0);
         s.SetCcdSpan(800);
         s.SetDividePulse(1);
       }},
      {"two elements",
       [](Simulation& s) {
         s.SetWavelength(2000);
         s.SetBandwidth(10);
         s.SetMaterialDepth(100);
       }},
  };
  return settings;
}

// The element link run backwards from a narrow span, then the span widened: M = 184615 and
// N = 160000, the most terms the controls reach.
Setting LargestSetting() {
  return SceneSetting("span 10 to 800 THz through the element link");
}

// The fast forms of the sums; the transform is held to a tenfold tighter tolerance.
struct FastPath {
  SumsPath path;
  std::string name;
  double tolerance;
};
const std::vector<FastPath> kFastPaths = {{SumsPath::kAutomatic, "automatic", 1e-9},
                                          {SumsPath::kDirect, "direct", 1e-9},
                                          {SumsPath::kTransform, "transform", 1e-10}};

struct Curves {
  std::vector<double> scatterSpectrum;
  std::vector<double> interference;
  std::vector<double> measured;
};

Curves Recomputed(const Setting& setting, SumsPath path) {
  SetUpSimulation t(setting, {path});
  return {t.sim.m_scatterSpectrum, t.sim.m_interferenceSpectrum, t.sim.m_measuredScatter};
}
}  // namespace

TEST(SpectralSums, WholeRecomputeMatchesTheLiteralSumsOnEveryPath) {
  for (const Setting& setting : SpectralSettings()) {
    const Curves literal = Recomputed(setting, SumsPath::kLiteral);
    for (const FastPath& fast : kFastPaths) {
      const Curves curves = Recomputed(setting, fast.path);
      const std::string what = setting.name + ", " + fast.name;
      ExpectCloseToPeak(curves.scatterSpectrum, literal.scatterSpectrum, what + ": scatter",
                        fast.tolerance);
      ExpectCloseToPeak(curves.interference, literal.interference, what + ": interference",
                        fast.tolerance);
      ExpectCloseToPeak(curves.measured, literal.measured, what + ": measured", fast.tolerance);
    }
  }
}

// Too many terms for the literal sums at every frequency: both spectral sums of the transform
// against the literal ones at frequencies spread over the spectrum, relative to the whole curve.
TEST(SpectralSums, TransformMatchesTheLiteralSumsAtSampledFrequenciesOfTheLargestSettings) {
  const std::vector<Setting> settings = {{"500 nm, 400 nm, 2000 microns, &Freq",
                                          [](Simulation& s) {
                                            s.SetWavelength(500);
                                            s.SetBandwidth(400);
                                            s.SetMaterialDepth(2000);
                                            s.SetSpreadOver(1);
                                          }},
                                         LargestSetting()};
  for (const Setting& setting : settings) {
    SetUpSimulation t(setting);
    const Simulation& s = t.sim;
    const int n = s.m_spectrumCount;
    std::vector<double> scatter(n);
    std::vector<double> interference(n);
    {
      const SumsChoice transform{SumsPath::kTransform};
      ScatterSpectrum(transform, t.Spectrum(), t.Material(), s.m_lightSpeed, s.m_materialStepGain,
                      scatter.data());
      InterferenceSpectrum(transform, t.Spectrum(), t.Material(), s.m_measureAxis[0],
                           s.m_lightSpeed, s.m_materialStepGain, interference.data());
    }
    // Both ends, and frequencies in between that fall anywhere on the transform's grid.
    std::vector<int> sampled = {0, n - 1};
    for (int p = 1; p < 15; ++p) sampled.push_back(static_cast<int>(p * 0.0712 * n));
    const SampledLiteralSums literal(t, sampled);
    EXPECT_LT(SampledDeviation(scatter, sampled, literal.scatter), 1e-10) << setting.name;
    EXPECT_LT(SampledDeviation(interference, sampled, literal.interference), 1e-10) << setting.name;
  }
}

// The program always refers the spectrometer to depth 0; the sum itself takes any reference.
TEST(SpectralSums, InterferenceFollowsAShiftedReference) {
  SetUpSimulation t({"defaults", [](Simulation&) {}});
  const Simulation& s = t.sim;
  for (const FastPath& path : kFastPaths) {
    const SumsChoice sums{path.path};
    for (double zRef : {-3.3e-5, 1.7e-6, 2.5e-4}) {
      std::vector<double> fast(s.m_spectrumCount);
      std::vector<double> literal(s.m_spectrumCount);
      InterferenceSpectrum(sums, t.Spectrum(), t.Material(), zRef, s.m_lightSpeed,
                           s.m_materialStepGain, fast.data());
      InterferenceSpectrumLiteral(t.Spectrum(), t.Material(), zRef, s.m_lightSpeed,
                                  s.m_materialStepGain, literal.data());
      ExpectCloseToPeak(fast, literal, path.name + ", zRef " + std::to_string(zRef),
                        path.tolerance);
    }
  }
}

TEST(SpectralSums, ResultDoesNotDependOnTheThreadCount) {
  // Enough frequencies (and for the transform, modes) that both fast paths use several threads.
  const std::vector<std::pair<SumsPath, Setting>> cases = {
      {SumsPath::kDirect, SceneSetting("500 nm, 400 nm, 600 um")},
      {SumsPath::kTransform, LargestSetting()},
      // The measurement's transform of 4 x 9522 points by the chirp, the resampling and the
      // window in blocks.
      {SumsPath::kAutomatic, SceneSetting("500 nm, 400 nm, 2000 um")}};
  for (const auto& [path, setting] : cases) {
    SetSumThreads(1);
    const Curves one = Recomputed(setting, path);
    SetSumThreads(7);
    const Curves seven = Recomputed(setting, path);
    SetSumThreads(0);
    EXPECT_EQ(one.scatterSpectrum, seven.scatterSpectrum) << setting.name;
    EXPECT_EQ(one.interference, seven.interference) << setting.name;
    EXPECT_EQ(one.measured, seven.measured) << setting.name;
  }
}

// The automatic choice is one of the two fast forms, by size alone: the direct kernel for a
// handful of elements, the transform for the largest setting.
TEST(SpectralSums, AutomaticPathRunsTheDirectKernelWhenSmallAndTheTransformWhenLarge) {
  const Setting small = {"two elements", [](Simulation& s) {
                           s.SetWavelength(2000);
                           s.SetBandwidth(10);
                           s.SetMaterialDepth(100);
                         }};
  const Curves automaticSmall = Recomputed(small, SumsPath::kAutomatic);
  EXPECT_EQ(automaticSmall.scatterSpectrum, Recomputed(small, SumsPath::kDirect).scatterSpectrum);
  const Setting large = LargestSetting();
  const Curves automaticLarge = Recomputed(large, SumsPath::kAutomatic);
  EXPECT_EQ(automaticLarge.scatterSpectrum,
            Recomputed(large, SumsPath::kTransform).scatterSpectrum);
}
