// Dispersion mismatch measured as a user sees it: a lone reflector's peak widening with depth,
// and sharp again where the measurement compensates it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sim/controls.h"
#include "sim/readouts.h"
#include "tests/sim/test_simulation.h"

namespace {
struct DispersionCase {
  int dispersion;  // fs^2/mm
  double share;    // of the measured depth, where the reflector lies
  int spread;
};

// A state whose peak spans many samples: a narrow band in a wide span, no attenuation to tilt it.
void FinelySampled(Simulation& s, int spread) {
  s.SetNoiseLevel(-100);
  s.SetAttenuation(0);
  s.SetBandwidth(50);
  s.SetLinkCcdSpan(0);
  s.SetCcdSpan(400);
  s.SetSpreadOver(spread);
}

// The -3 dB width (m) of a lone reflector at the whole micron nearest `depth`, measured.
double MeasuredWidth(Simulation& s, double depth) {
  const int j = static_cast<int>(std::lround(std::round(depth * 1e6) * 1e-6 / s.m_depthStep));
  std::fill(s.m_scatter.begin(), s.m_scatter.end(), 0.0);
  s.m_scatter[2 * j] = 1;
  s.UpdateScatter();
  s.UpdateMeasurement();
  const int at = static_cast<int>(std::lround(s.m_materialAxis[j] / s.m_measureStep));
  return HalfWidth(s.m_measuredScatter, at) * s.m_measureStep;
}

void Set(Simulation& s, const char* name, int value) {
  s.SetControl(*FindControl(name), value);
}

class DispersionOf : public testing::TestWithParam<DispersionCase> {};

// A Gaussian spectrum of rms width W under a quadratic phase phi2 (omega - omega0)^2 / 2 gives
// the field exp(-t^2 / (2 (1/W^2 - i phi2)))): its intensity exp(-t^2 W^2 / (1 + phi2^2 W^4))
// is wider by sqrt(1 + phi2^2 W^4), which with the unspread FWHM t0 = 2 sqrt(ln 2) / W reads
// t = t0 sqrt(1 + (4 ln 2 phi2 / t0^2)^2). A reflector at depth z sees phi2 = beta2 z, and the
// measurement's depths are v t.
TEST_P(DispersionOf, APeaksWidthGrowsWithDepthAsAGaussianPulsesAndCompensationRestoresIt) {
  const DispersionCase& c = GetParam();
  TestSimulation ideal, dispersed;
  FinelySampled(ideal.sim, c.spread);
  FinelySampled(dispersed.sim, c.spread);
  Set(dispersed.sim, "dispersion", c.dispersion);
  Simulation& s = dispersed.sim;
  const double depth = c.share * MeasuredDepth(s);
  const double z = std::round(depth * 1e6) * 1e-6;

  const double w0 = MeasuredWidth(ideal.sim, depth);
  const double t0 = w0 / s.m_lightSpeed;
  const double phi2 = c.dispersion * 1e-27 * z;
  const double x = 4 * std::log(2.0) * phi2 / (t0 * t0);
  const double expected = w0 * std::sqrt(1 + x * x);
  const double widened = MeasuredWidth(s, depth);
  EXPECT_GT(expected / w0, 1.3) << "a case too weak to tell";
  EXPECT_NEAR(widened / expected, 1, 0.03)
      << widened * 1e6 << " microns, not " << expected * 1e6 << " at " << z * 1e6;

  Set(s, "dispersionCompensation", static_cast<int>(std::lround(z * 1e6)));
  EXPECT_NEAR(MeasuredWidth(s, depth) / w0, 1, 0.01) << "compensated at " << z * 1e6;
}

INSTANTIATE_TEST_SUITE_P(DispersionsAndDepths, DispersionOf,
                         testing::Values(DispersionCase{1500, 0.6, 1}, DispersionCase{3000, 0.3, 1},
                                         DispersionCase{5000, 0.6, 1},
                                         DispersionCase{-2000, 0.5, 1},
                                         DispersionCase{2000, 0.8, 1},
                                         DispersionCase{2500, 0.5, 0}));

TEST(Dispersion, CompensationAloneAndTheTimeDomainChangeNothing) {
  TestSimulation plain, compensated;
  Set(compensated.sim, "dispersionCompensation", 100);
  EXPECT_EQ(plain.sim.m_measuredScatter, compensated.sim.m_measuredScatter);
  TestSimulation scan, dispersedScan;
  for (Simulation* s : {&scan.sim, &dispersedScan.sim}) s->SetOctType(0);
  Set(dispersedScan.sim, "dispersion", 3000);
  scan.sim.RunScanToEnd();
  dispersedScan.sim.RunScanToEnd();
  EXPECT_EQ(scan.sim.m_measuredScatter, dispersedScan.sim.m_measuredScatter);
}
}  // namespace
