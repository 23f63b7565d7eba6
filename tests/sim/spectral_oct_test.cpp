#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "sim/engine/sums.h"
#include "sim/random.h"
#include "sim/signal_processing.h"
#include "tests/sim/test_simulation.h"

namespace {
// The measured scatter recomputed from the interference spectrum with a plain DFT.
std::vector<double> MeasuredFromSpectrum(const Simulation& s) {
  // Elements spread evenly in frequency go to the transform as they are; the others are first
  // resampled to four times as many points. The grid step shrinks by the same factor, so bin m
  // stands for the same depth either way.
  const std::vector<double> x =
      s.m_spreadOver == 1 ? s.m_interferenceSpectrum
                          : ResampleToEvenGrid(s.m_interferenceSpectrum, s.m_frequencyAxis,
                                               s.m_centreFrequency, s.m_frequencyStep);
  const int length = static_cast<int>(x.size());
  const std::vector<double> w = HannWindow(length);
  std::vector<double> d(s.m_measureCount);
  for (int m = 0; m < s.m_measureCount; ++m) {
    std::complex<double> sum = 0;
    for (int i = 0; i < length; ++i)
      sum += w[i] * x[i] * std::polar(1.0, 2 * M_PI * m * i / length);
    // The power is divided by the step gain to 2m: at the last default point, m = 147, the divisor
    // is 0.9923^294, about 0.10, which lifts the value nearly tenfold.
    d[m] = std::norm(sum / double(length)) / std::pow(s.m_measureStepGain, 2 * m);
  }
  return d;
}

// A failing ASSERT returns from this helper only; the calling test goes on.
void ExpectAllFinite(const Simulation& s) {
  for (const std::vector<double>* curve : {&s.m_interferenceSpectrum, &s.m_measuredScatter}) {
    for (double v : *curve) ASSERT_TRUE(std::isfinite(v));
  }
}
}  // namespace

TEST(SpectralOct, InterferenceIsTheSignalPlusUniformNoise) {
  TestSimulation t(7);
  const Simulation& s = t.sim;
  std::vector<double> signal(s.m_spectrumCount);
  InterferenceSpectrumLiteral(
      {s.m_frequencyAxis.data(), s.m_pulseSpectrum.data(), s.m_spectrumCount},
      {s.m_scatter.data(), s.m_materialAxis.data(), s.m_materialCount}, 0, s.m_lightSpeed,
      s.m_materialStepGain, signal.data());
  RandomGenerator random;
  random.SeedRandom(7);
  const double peak = Peak(signal);
  for (int k = 0; k < s.m_spectrumCount; ++k) {
    EXPECT_NEAR(s.m_interferenceSpectrum[k], signal[k] + (random.NextRandom() / 32767.0) * 0.001,
                1e-9 * peak)
        << k;
  }
}

TEST(SpectralOct, MeasuredScatterIsTheWindowedTransformCorrectedForAttenuation) {
  for (int spread : {0, 1}) {
    TestSimulation t;
    t.sim.SetSpreadOver(spread);
    // Four points for each of the 296 elements when resampled, one each when the elements are
    // already even in frequency.
    EXPECT_EQ(t.sim.m_measureWindow.size(), spread == 0 ? 1184u : 296u);
    const std::vector<double> expected = MeasuredFromSpectrum(t.sim);
    const double peak = Peak(expected);
    for (int m = 0; m < t.sim.m_measureCount; ++m) {
      EXPECT_NEAR(t.sim.m_measuredScatter[m], expected[m], 1e-9 * peak) << spread << " " << m;
    }
  }
}

TEST(SpectralOct, SameSeedSameNoiseOtherSeedOtherNoise) {
  TestSimulation a(5), b(5), c(6);
  EXPECT_EQ(a.sim.m_interferenceSpectrum, b.sim.m_interferenceSpectrum);
  EXPECT_NE(a.sim.m_interferenceSpectrum, c.sim.m_interferenceSpectrum);
}

TEST(SpectralOct, DividePulseFlattensBySourceSpectrum) {
  TestSimulation plain(3), divided(3);
  // The setter measures again with the noise restarted from seed 3, so both spectra carry the same
  // noise. It is added before the division, which is why the plain ratio holds.
  divided.sim.SetDividePulse(1);
  for (int k = 0; k < plain.sim.m_spectrumCount; ++k) {
    EXPECT_DOUBLE_EQ(divided.sim.m_interferenceSpectrum[k],
                     plain.sim.m_interferenceSpectrum[k] / plain.sim.m_pulseSpectrum[k]);
  }
}

// A span far wider than the pulse leaves the outer elements with no source power at all.
TEST(SpectralOct, DividingByAnUnderflowedPulseSpectrumStaysFinite) {
  TestSimulation t;
  t.sim.SetLinkCcdSpan(0);
  t.sim.SetLinkCcdElements(0);
  t.sim.SetCcdElements(400);
  t.sim.SetWavelength(2000);
  t.sim.SetBandwidth(10);
  t.sim.SetCcdSpan(800);
  t.sim.SetDividePulse(1);
  // Confirms the premise: the first element lies 400 THz from the centre, over 500 times the
  // bandwidth of 0.75 THz, and a bare division there would give an infinity or NaN.
  ASSERT_EQ(t.sim.m_pulseSpectrum.front(), 0.0);
  ExpectAllFinite(t.sim);
}

// 30 mm of depth range at 200 dB/mm: the correction's divisor underflows to zero.
TEST(SpectralOct, AttenuationCorrectionSaturatesWhenItsDivisorUnderflows) {
  TestSimulation t;
  t.sim.SetLinkCcdSpan(0);
  t.sim.SetLinkCcdElements(0);
  t.sim.SetAttenuation(200);
  // A cell is 3e8 / 10e12 = 30 microns, and 2000 elements give 1000 cells, hence 30 mm. At 200
  // dB/mm that is 6000 dB, a power factor of 1e-600, far below the smallest double.
  t.sim.SetCcdSpan(10);
  t.sim.SetCcdElements(2000);
  t.sim.SetSpreadOver(1);
  ExpectAllFinite(t.sim);
  EXPECT_EQ(t.sim.m_measuredScatter.back(), std::numeric_limits<double>::max());
}

TEST(SpectralOct, TimeDomainOnlyArmsTheScan) {
  TestSimulation t;
  const std::vector<double> window = t.sim.m_measureWindow;
  const int repaints = t.view.repaints;
  t.sim.SetOctType(0);
  EXPECT_TRUE(t.view.scanActive);
  EXPECT_EQ(t.sim.m_tdPoint, 0);
  for (double d : t.sim.m_measuredScatter) EXPECT_EQ(d, 0);
  EXPECT_EQ(t.view.repaints, repaints);
  EXPECT_EQ(t.sim.m_measureWindow, window);
  t.sim.SetOctType(1);
  EXPECT_FALSE(t.view.scanActive);
  EXPECT_EQ(t.view.repaints, repaints + 1);
}

// What a drag leaves behind (kept plans, grids, chirps and the window of other lengths) changes
// nothing: a state reached by going away and back has the curves of the same state reached at
// once, to the bit.
TEST(SpectralOct, StateReachedThroughADragHasTheCurvesOfAFreshOne) {
  struct Drag {
    const char* name;
    void (*start)(Simulation&);
    void (*away)(Simulation&);
  };
  const Drag drags[] = {
      {"defaults, feature width", [](Simulation& s) { s.SetFeatureWidth(5); },
       [](Simulation& s) {
         for (int w = 6; w <= 9; ++w) s.SetFeatureWidth(w);
       }},
      {"500 nm, 400 nm, 2000 microns, material depth",
       [](Simulation& s) {
         s.SetWavelength(500);
         s.SetBandwidth(400);
         s.SetMaterialDepth(2000);
       },
       [](Simulation& s) {
         for (int d = 1999; d >= 1990; --d) s.SetMaterialDepth(d);
         s.SetMaterialDepth(1000);
         s.SetSpreadOver(1);
         // Spread is put back here because start does not set it. The two switches take the window
         // from 4N points to N and back.
         s.SetSpreadOver(0);
       }},
      // Lengths of 4N from 2^18 on, their transforms made on a second thread while the sums run:
      // the chirp of those FFTW would plan slowly (319,200 = 2^5 3 5^2 7 19), FFTW's plan of the
      // others.
      {"span 10, 2000 elements unlinked, span 400",
       [](Simulation& s) {
         // Only the span is unlinked. Asking for 2000 elements at span 10 therefore moves the
         // depth to 1000 x 30 microns = 30 mm, and later spans derive their elements from it: at
         // 399, 30000 x 399 / 300 = 39,900 cells, 79,800 elements and 4N = 319,200.
         s.SetLinkCcdSpan(0);
         s.SetCcdSpan(10);
         s.SetCcdElements(2000);
         s.SetCcdSpan(400);
       },
       [](Simulation& s) {
         for (int span = 399; span >= 398; --span) s.SetCcdSpan(span);
       }},
  };
  for (const Drag& drag : drags) {
    TestSimulation fresh;
    drag.start(fresh.sim);
    TestSimulation dragged;
    drag.start(dragged.sim);
    drag.away(dragged.sim);
    // start has to set again whatever away changed, or the two states would differ for a reason
    // other than kept work.
    drag.start(dragged.sim);
    EXPECT_EQ(dragged.sim.m_scatterSpectrum, fresh.sim.m_scatterSpectrum) << drag.name;
    EXPECT_EQ(dragged.sim.m_interferenceSpectrum, fresh.sim.m_interferenceSpectrum) << drag.name;
    EXPECT_EQ(dragged.sim.m_measuredScatter, fresh.sim.m_measuredScatter) << drag.name;
    EXPECT_EQ(dragged.sim.m_measureWindow, fresh.sim.m_measureWindow) << drag.name;
  }
}
