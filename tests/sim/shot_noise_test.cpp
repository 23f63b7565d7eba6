// Shot noise measured as a user sees it: the noise floor of an empty material and a lone
// mirror's peak over it, against the photon-counting closed forms, in both kinds of OCT.
#include "sim/shot_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "sim/controls.h"
#include "sim/readouts.h"
#include "sim/signal_processing.h"
#include "tests/sim/test_simulation.h"

namespace {
constexpr double kHbar = 1.054571817e-34;

void Set(Simulation& s, const char* name, int value) {
  s.SetControl(*FindControl(name), value);
}

double Db(double ratio) {
  return 10 * std::log10(ratio);
}

// The material emptied but for a unit reflector at sample j (none for j < 0), measured again,
// the time-domain scan to its end.
void MeasureReflectorAt(Simulation& s, int j) {
  std::fill(s.m_scatter.begin(), s.m_scatter.end(), 0.0);
  if (j >= 0) s.m_scatter[2 * j] = 1;
  s.UpdateScatter();
  s.UpdateMeasurement();
  if (s.m_octType == 0) s.RunScanToEnd();
}

// The mean of the measured scatter of an empty material over points [from, to), over seeds.
double MeasuredFloor(Simulation& s, int from, int to, int seeds) {
  double sum = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    s.SetMeasurementSeed(seed);
    MeasureReflectorAt(s, -1);
    sum +=
        std::accumulate(s.m_measuredScatter.begin() + from, s.m_measuredScatter.begin() + to, 0.0);
  }
  return sum / (seeds * (to - from));
}

// A unit reflector's highest measured point with the noise at its least, as no photon counts.
double NoiselessPeak(Simulation& s, int j) {
  Set(s, "noiseModel", 0);
  MeasureReflectorAt(s, j);
  const double peak = *std::max_element(s.m_measuredScatter.begin(), s.m_measuredScatter.end());
  Set(s, "noiseModel", 1);
  return peak;
}

struct NoiseCase {
  int power;     // microwatts
  int exposure;  // microseconds
  int elements;
  int reflectivity;  // %
  int spread;
};

// The state of a case: shot noise, no attenuation (its correction would lift the floor with
// depth), the elements unlinked from the material.
void Prepare(Simulation& s, const NoiseCase& c) {
  s.SetNoiseLevel(-100);
  s.SetAttenuation(0);
  s.SetLinkCcdElements(0);
  s.SetCcdElements(c.elements);
  s.SetSpreadOver(c.spread);
  Set(s, "noiseModel", 1);
  Set(s, "sourcePower", c.power);
  Set(s, "exposureTime", c.exposure);
  Set(s, "referenceReflectivity", c.reflectivity);
}

class ShotNoiseOf : public testing::TestWithParam<NoiseCase> {};

TEST_P(ShotNoiseOf, FloorAndSensitivityFollowTheClosedForms) {
  const NoiseCase& c = GetParam();
  TestSimulation t;
  Simulation& s = t.sim;
  Prepare(s, c);
  ASSERT_EQ(s.m_spectrumCount, c.elements);
  const int n = s.m_spectrumCount;
  const int k = s.m_measureCount;

  // Over frequency the noise is white and its floor flat; the resampling over wavelength lets
  // it through alike only near the zero delay.
  const int last = c.spread == 1 ? k : std::max(4, k / 8);
  const double floor = MeasuredFloor(s, 1, last, std::max(20, 8000 / (last - 1)));
  EXPECT_NEAR(Db(floor), Db(ShotNoiseFloor(s)), 0.5);

  // A reflector on a whole depth step, near the zero delay.
  const int bin = std::max(3, k / 32);
  const int j = static_cast<int>(std::lround(bin * s.m_measureStep / s.m_depthStep));
  const double measured = Db(NoiselessPeak(s, j) / floor);
  EXPECT_NEAR(measured, Sensitivity(s), 0.5);

  if (c.spread == 1) {
    // The textbook's: every photon a mirror returns, P tau / (hbar omega0), of which the window
    // over the pulse keeps (sum w S)^2 / (sum S sum w^2 S); the floor the reference's counts'.
    const std::vector<double> w = HannWindow(n);
    const std::vector<double>& p = s.m_pulseSpectrum;
    double sum = 0, windowed = 0, squared = 0;
    for (int i = 0; i < n; ++i) {
      sum += p[i];
      windowed += w[i] * p[i];
      squared += w[i] * w[i] * p[i];
    }
    const double photons = c.power * 1e-6 * c.exposure * 1e-6 / (kHbar * s.m_centreFrequency);
    EXPECT_NEAR(measured, Db(photons * windowed * windowed / (sum * squared)), 0.5);
    EXPECT_NEAR(Db(floor), Db(squared * sum / (photons * n * n)), 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PowersExposuresAndElements, ShotNoiseOf,
    testing::Values(NoiseCase{1000, 10, 296, 100, 1}, NoiseCase{1, 10, 296, 100, 1},
                    NoiseCase{100000, 1, 500, 30, 1}, NoiseCase{50, 10000, 100, 1, 1},
                    NoiseCase{1000, 10, 2000, 100, 1}, NoiseCase{1000, 10, 296, 100, 0},
                    NoiseCase{20, 300, 1200, 5, 0}, NoiseCase{100000, 10000, 50, 100, 0}));

TEST(ShotNoise, TheFourierDomainAdvantageBetweenTheModes) {
  // The same light and exposure: the spectrometer counts every photon for every depth, the scan
  // only its point's share of the exposure.
  TestSimulation spectral, scan;
  const NoiseCase c{1000, 10, 296, 100, 1};
  Prepare(spectral.sim, c);
  Prepare(scan.sim, c);
  Simulation& td = scan.sim;
  td.SetOctType(0);
  const int k = spectral.sim.m_measureCount;
  const int bin = k / 8;
  const Simulation& sd = spectral.sim;
  const double sdFloor = MeasuredFloor(spectral.sim, 1, k, 60);
  const double sdSensitivity =
      Db(NoiselessPeak(spectral.sim,
                       static_cast<int>(std::lround(bin * sd.m_measureStep / sd.m_depthStep))) /
         sdFloor);
  const double tdFloor = MeasuredFloor(td, 0, td.m_measureCount, 4);
  EXPECT_NEAR(Db(tdFloor), Db(ShotNoiseFloor(td)), 0.5);
  const double tdSensitivity = Db(NoiselessPeak(td, td.m_materialCount / 2) / tdFloor);
  EXPECT_NEAR(tdSensitivity, Sensitivity(td), 1);

  // Sigma / Sigma_t = K (sum w S)^2 / (2 sum S sum w^2 S), K the scan's points.
  const std::vector<double> w = HannWindow(sd.m_spectrumCount);
  double sum = 0, windowed = 0, squared = 0;
  for (int i = 0; i < sd.m_spectrumCount; ++i) {
    sum += sd.m_pulseSpectrum[i];
    windowed += w[i] * sd.m_pulseSpectrum[i];
    squared += w[i] * w[i] * sd.m_pulseSpectrum[i];
  }
  const double advantage = Db(td.m_measureCount * windowed * windowed / (2 * sum * squared));
  EXPECT_NEAR(sdSensitivity - tdSensitivity, advantage, 1);
  EXPECT_GT(advantage, 25);
}

TEST(ShotNoise, TheSampleLightAddsItsOwnAndTheSeedRepeatsTheDraws) {
  TestSimulation bright, dim;
  for (Simulation* s : {&bright.sim, &dim.sim}) Set(*s, "noiseModel", 1);
  // The default material returns far more light than a 1 % reference: its photons then make the
  // noise, and a hundred times less reference costs up to 20 dB.
  Set(dim.sim, "referenceReflectivity", 1);
  EXPECT_EQ(Sensitivity(dim.sim), Sensitivity(bright.sim));
  const double lost = Db(ShotNoiseFloor(dim.sim) / ShotNoiseFloor(bright.sim));
  EXPECT_GT(lost, 10);
  EXPECT_LE(lost, 20 + 1e-9);
  EXPECT_NEAR(StrongestFeatureSnr(bright.sim) - StrongestFeatureSnr(dim.sim), lost, 1);

  // The same seed draws the same noise, another seed other noise.
  TestSimulation again;
  Set(again.sim, "noiseModel", 1);
  EXPECT_EQ(again.sim.m_measuredScatter, bright.sim.m_measuredScatter);
  again.sim.SetMeasurementSeed(2);
  again.sim.Recompute();
  EXPECT_NE(again.sim.m_measuredScatter, bright.sim.m_measuredScatter);
}

TEST(ShotNoise, TheUniformNoiseIgnoresTheLight) {
  TestSimulation plain, lit;
  Set(lit.sim, "sourcePower", 7);
  Set(lit.sim, "exposureTime", 9000);
  Set(lit.sim, "referenceReflectivity", 3);
  EXPECT_EQ(lit.sim.m_interferenceSpectrum, plain.sim.m_interferenceSpectrum);
  EXPECT_EQ(lit.sim.m_measuredScatter, plain.sim.m_measuredScatter);
  EXPECT_EQ(Sensitivity(lit.sim), 0);
  EXPECT_EQ(StrongestFeatureSnr(lit.sim), 0);
}
}  // namespace
