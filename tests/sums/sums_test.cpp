// The fast spectral-domain sums against their literal forms, through whole recomputations.
#include <omp.h>

#include "sums_fixture.h"

namespace {
const std::vector<Setting>& SpectralSettings() {
  static const std::vector<Setting> settings = {
      {"defaults, &Length", [](Simulation&) {}},
      {"&Freq", [](Simulation& s) { s.SetSpreadOver(1); }},
      {"divide by pulse spectrum", [](Simulation& s) { s.SetDividePulse(1); }},
      {"refractive index 1.4", [](Simulation& s) { s.SetRefractiveIndex("1.4"); }},
      {"capped bandwidth, 300 microns",
       [](Simulation& s) {
         s.SetWavelength(500);
         s.SetBandwidth(400);
         s.SetMaterialDepth(300);
       }},
      {"no attenuation, strong features",
       [](Simulation& s) {
         s.SetAttenuation(0);
         s.SetFeatureStrength(100);
       }},
      // The weights a^j fall by 30 orders of magnitude over the material.
      {"200 dB/mm, 2000 elements over 10 THz",
       [](Simulation& s) {
         s.SetLinkCcdSpan(0);
         s.SetLinkCcdElements(0);
         s.SetAttenuation(200);
         s.SetCcdSpan(10);
         s.SetCcdElements(2000);
       }},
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

struct Curves {
  std::vector<double> scatterSpectrum;
  std::vector<double> interference;
  std::vector<double> measured;
};

Curves Recomputed(const Setting& setting, bool literal) {
  const LiteralSumsScope sums(literal);
  SetUpSimulation t(setting);
  return {t.sim.m_scatterSpectrum, t.sim.m_interferenceSpectrum, t.sim.m_measuredScatter};
}
}  // namespace

TEST(SpectralSums, WholeRecomputeMatchesTheLiteralSums) {
  for (const Setting& setting : SpectralSettings()) {
    const Curves fast = Recomputed(setting, false);
    const Curves literal = Recomputed(setting, true);
    ExpectCloseToPeak(fast.scatterSpectrum, literal.scatterSpectrum, setting.name + ": scatter");
    ExpectCloseToPeak(fast.interference, literal.interference, setting.name + ": interference");
    ExpectCloseToPeak(fast.measured, literal.measured, setting.name + ": measured");
  }
}

// The program always refers the spectrometer to depth 0; the sum itself takes any reference.
TEST(SpectralSums, InterferenceFollowsAShiftedReference) {
  SetUpSimulation t({"defaults", [](Simulation&) {}});
  const Simulation& s = t.sim;
  for (double zRef : {-3.3e-5, 1.7e-6, 2.5e-4}) {
    std::vector<double> fast(s.m_spectrumCount);
    std::vector<double> literal(s.m_spectrumCount);
    InterferenceSpectrum(t.Spectrum(), t.Material(), zRef, s.m_lightSpeed, s.m_materialStepGain,
                         fast.data());
    InterferenceSpectrumLiteral(t.Spectrum(), t.Material(), zRef, s.m_lightSpeed,
                                s.m_materialStepGain, literal.data());
    ExpectCloseToPeak(fast, literal, "zRef " + std::to_string(zRef));
  }
}

TEST(SpectralSums, ResultDoesNotDependOnTheThreadCount) {
  const Setting setting = {"capped bandwidth, 600 microns", [](Simulation& s) {
                             s.SetWavelength(500);
                             s.SetBandwidth(400);
                             s.SetMaterialDepth(600);
                           }};
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  const Curves one = Recomputed(setting, false);
  omp_set_num_threads(7);
  const Curves seven = Recomputed(setting, false);
  omp_set_num_threads(threads);
  EXPECT_EQ(one.scatterSpectrum, seven.scatterSpectrum);
  EXPECT_EQ(one.interference, seven.interference);
  EXPECT_EQ(one.measured, seven.measured);
}
