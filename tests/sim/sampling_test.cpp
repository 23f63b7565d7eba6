#include <gtest/gtest.h>

#include <cmath>

#include "tests/sim/test_simulation.h"

TEST(Sampling, DefaultsGiveTheKnownGrid) {
  TestSimulation t;
  const Simulation& s = t.sim;
  EXPECT_EQ(s.m_centreFrequency, 2899931680236732.0);
  EXPECT_EQ(s.m_angularBandwidth, 448798950512827.75);
  // A quarter of the 650 nm wavelength; 250 microns / 0.1625 = 1538.46, cut to the 1538 points
  // below.
  EXPECT_EQ(s.m_depthStep, 1.625e-7);
  EXPECT_EQ(s.m_materialCount, 1538);
  EXPECT_EQ(s.m_pulseSamples, 194);
  EXPECT_EQ(s.m_pulseCount, 194);
  // In THz: the bandwidth is 448.8e12 / 2 pi = 71.43 THz, and the linked span is 2.5 times that.
  EXPECT_EQ(s.m_ccdSpan, 178.57142857142864);
  // One depth cell is 3e8 / 178.57e12 = 1.68 microns; 250 / 1.68 = 148.8, cut to 148 cells at two
  // elements each.
  EXPECT_EQ(s.m_ccdElements, 296);
  EXPECT_EQ(s.m_spectrumCount, 296);
  EXPECT_EQ(s.m_measureCount, 148);
  EXPECT_EQ(s.m_imagingDepth, 250);
  EXPECT_EQ(s.m_measureStep, 1.6743243243243238e-6);
  // Both gains describe the same decay per metre, ln(gain) / step = -4605, over steps of different
  // length.
  EXPECT_EQ(s.m_materialStepGain, 0.9992519397814372);
  EXPECT_EQ(s.m_measureStepGain, 0.9923191015638018);
  EXPECT_EQ(s.m_frequencyAxis.front(), 2338932992095697.5);
  EXPECT_EQ(s.m_frequencyAxis.back(), 3460930368377766.5);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdSpan), 179);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), 296);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kImagingDepth), 250);
}

TEST(Sampling, EveryCurveIsAsLongAsItsCount) {
  TestSimulation t;
  const Simulation& s = t.sim;
  for (int octType : {1, 0}) {
    t.sim.SetOctType(octType);
    EXPECT_TRUE(CurvesAsLongAsTheirCounts(s)) << "octType " << octType;
  }
}

// The scan measures at the material's own depths, a quarter of the 650 nm wavelength apart, and
// weakens by the material's 40 dB/mm over each.
TEST(Sampling, TimeDomainUsesThePulseGridAndTheMaterialsDepths) {
  TestSimulation t;
  t.sim.SetOctType(0);
  EXPECT_EQ(t.sim.m_spectrumCount, 194);
  EXPECT_EQ(t.sim.m_measureCount, 1538);
  EXPECT_EQ(t.sim.m_frequencyStep, 6976149489836.701);
  EXPECT_EQ(t.sim.m_measureStep, 1.625e-7);
  EXPECT_EQ(t.sim.m_measureAxis, t.sim.m_materialAxis);
  EXPECT_DOUBLE_EQ(t.sim.m_measureStepGain, std::pow(10.0, -40e3 * 1.625e-7 / 20));
}

TEST(Sampling, WideBandwidthIsCappedAtTheCentreFrequencyOver2Point1) {
  TestSimulation t;
  t.sim.SetWavelength(500);
  t.sim.SetBandwidth(400);
  // The wavelengths 300 and 700 nm would give 3.59e15, twice the cap of 1.795e15.
  EXPECT_EQ(t.sim.m_angularBandwidth, t.sim.m_centreFrequency / 2.1);
  EXPECT_EQ(t.sim.m_pulseSamples, 36);
}

TEST(Sampling, ElementLinkFollowsAnUnlinkedSpan) {
  TestSimulation t;
  t.sim.SetLinkCcdSpan(0);
  t.sim.SetCcdSpan(100);
  // The cell is now 3e8 / 100e12 = 3 microns: 250 / 3 = 83.3, so 83 cells and 166 elements.
  EXPECT_EQ(t.sim.m_ccdElements, 166);
  EXPECT_EQ(t.sim.m_measureCount, 83);
}

TEST(Sampling, SpreadOverLengthKeepsTheEndsAndSpacesEvenlyInWavelength) {
  TestSimulation length;
  TestSimulation freq;
  freq.sim.SetSpreadOver(1);
  const std::vector<double>& l = length.sim.m_frequencyAxis;
  const std::vector<double>& f = freq.sim.m_frequencyAxis;
  const int n = static_cast<int>(l.size());
  EXPECT_EQ(l.front(), f.front());
  EXPECT_NEAR(l.back(), f.back(), 1.0);
  EXPECT_LT(f[n / 2 - 1], length.sim.m_centreFrequency);
  EXPECT_GT(f[n / 2], length.sim.m_centreFrequency);
  // Even spacing in wavelength puts the middle near the harmonic mean of the ends, about 2.79e15
  // against a centre of 2.90e15.
  EXPECT_NEAR(f[n / 2] - l[n / 2], 1.1e14, 0.05e14);
  // Negative, since the frequency rises along the axis; hence the fabs in the tolerance.
  const double step = 1 / l[1] - 1 / l[0];
  for (int i = 2; i < n; ++i) EXPECT_NEAR(1 / l[i] - 1 / l[i - 1], step, 1e-9 * std::fabs(step));
}

// The element link asks for no elements at a long wavelength, narrow bandwidth and thin
// material; the spectrometer keeps the two a transform needs.
TEST(Sampling, ElementLinkNeverGivesFewerThanTwoElements) {
  TestSimulation t;
  t.sim.SetWavelength(2000);
  t.sim.SetBandwidth(10);
  t.sim.SetMaterialDepth(100);
  // The span is 2.5 x 0.75 = 1.875 THz, a cell of 160 microns, so not one fits in 100 microns.
  EXPECT_EQ(t.sim.m_ccdElements, 2);
  EXPECT_EQ(t.sim.m_spectrumCount, 2);
  EXPECT_EQ(t.sim.m_measureCount, 1);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), 2);
  for (double d : t.sim.m_measuredScatter) EXPECT_TRUE(std::isfinite(d));
  for (double v : t.sim.m_interferenceSpectrum) EXPECT_TRUE(std::isfinite(v));
}

// lambda x span = 600000 puts the first element exactly at zero frequency, which has no
// wavelength; the axis then stays evenly spaced in frequency instead of turning into NaN.
TEST(Sampling, ZeroFirstFrequencyLeavesTheAxisFinite) {
  TestSimulation t;
  // Unlinked first, so that the span stays as set: 1000 nm is 300 THz, and half of 600 THz below
  // it is zero.
  t.sim.SetLinkCcdSpan(0);
  t.sim.SetWavelength(1000);
  t.sim.SetCcdSpan(600);
  ASSERT_EQ(t.sim.m_frequencyAxis.front(), 0.0);
  for (const std::vector<double>* curve :
       {&t.sim.m_frequencyAxis, &t.sim.m_interferenceSpectrum, &t.sim.m_measuredScatter}) {
    for (double v : *curve) EXPECT_TRUE(std::isfinite(v));
  }
}
