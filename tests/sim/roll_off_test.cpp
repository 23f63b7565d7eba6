// The spectrometer's roll-off measured as a user sees it: a lone reflector's peak in the
// measured scatter, with and without the elements' width and the optics' blur.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sim/controls.h"
#include "sim/readouts.h"
#include "tests/sim/test_simulation.h"

namespace {
struct RollOffCase {
  int fill;        // % of the element spacing
  int resolution;  // % of the element spacing
  int spread;
};

// The material emptied but for one reflector at sample j, measured again.
void MeasureReflectorAt(Simulation& s, int j) {
  std::fill(s.m_scatter.begin(), s.m_scatter.end(), 0.0);
  s.m_scatter[2 * j] = 1;
  s.UpdateScatter();
  s.UpdateMeasurement();
}

// The measured peak near depth z (m).
double PeakNear(const Simulation& s, double z) {
  const int at = static_cast<int>(std::lround(z / s.m_measureStep));
  const int lo = std::max(0, at - 3);
  const int hi = std::min(s.m_measureCount, at + 4);
  return *std::max_element(s.m_measuredScatter.begin() + lo, s.m_measuredScatter.begin() + hi);
}

// The textbook's roll-off in dB at depth z, on the measurement's own ruler: neighbouring
// elements see a reflector at z fringes pi z / zN apart, zN = N dz / 2 being the depth where
// they are half a turn apart. An element of fill f averages the fringe over f of that phase,
// sinc(f pi z / (2 zN)); a Gaussian blur of FWHM r spacings damps it by its transform,
// exp(-(r pi z / zN)^2 / (16 ln 2)). The peak is the square of the fringe's amplitude.
double TextbookRollOffDb(const Simulation& s, const RollOffCase& c, double z) {
  const double zN = s.m_spectrumCount * s.m_measureStep / 2;
  const double x = c.fill / 100.0 * M_PI * z / (2 * zN);
  const double box = x == 0 ? 1 : std::sin(x) / x;
  const double y = c.resolution / 100.0 * M_PI * z / zN;
  const double blur = std::exp(-y * y / (16 * std::log(2.0)));
  return 20 * std::log10(std::abs(box * blur));
}

class RollOffOf : public testing::TestWithParam<RollOffCase> {};

TEST_P(RollOffOf, ALoneReflectorsPeakFallsWithDepthAsTheClosedForm) {
  const RollOffCase& c = GetParam();
  TestSimulation ideal, rolled;
  for (Simulation* s : {&ideal.sim, &rolled.sim}) {
    s->SetNoiseLevel(-100);
    s->SetSpreadOver(c.spread);
  }
  rolled.sim.SetControl(*FindControl("elementFill"), c.fill);
  rolled.sim.SetControl(*FindControl("spectrometerResolution"), c.resolution);
  const Simulation& s = rolled.sim;
  ASSERT_EQ(s.m_measureStep, ideal.sim.m_measureStep);
  // From near the zero delay to the last measured point.
  const double end = MeasuredDepth(s);
  for (double share : {0.05, 0.25, 0.5, 0.75, 0.9, 1.0}) {
    const int j = std::min(static_cast<int>(share * end / s.m_depthStep), s.m_materialCount - 1);
    const double z = s.m_materialAxis[j];
    const double expected = TextbookRollOffDb(s, c, z);
    // Deeper than this the peak sinks towards the noise.
    if (expected < -60) continue;
    MeasureReflectorAt(ideal.sim, j);
    MeasureReflectorAt(rolled.sim, j);
    const double measured = 10 * std::log10(PeakNear(s, z) / PeakNear(ideal.sim, z));
    EXPECT_NEAR(measured, expected, 0.2) << "at " << z * 1e6 << " microns";
  }

  // The readout's depth is where the measured peak has lost 6 dB.
  const double readout = RollOffDepth(s);
  ASSERT_GT(readout, 0);
  if (readout < end) {
    const int j = static_cast<int>(std::lround(readout / s.m_depthStep));
    MeasureReflectorAt(ideal.sim, j);
    MeasureReflectorAt(rolled.sim, j);
    const double z = s.m_materialAxis[j];
    EXPECT_NEAR(10 * std::log10(PeakNear(s, z) / PeakNear(ideal.sim, z)), -6, 0.2)
        << "the readout " << readout * 1e6 << " microns";
  }
}

INSTANTIATE_TEST_SUITE_P(FillsAndResolutions, RollOffOf,
                         testing::Values(RollOffCase{100, 0, 1}, RollOffCase{50, 0, 1},
                                         RollOffCase{20, 0, 0}, RollOffCase{0, 50, 1},
                                         RollOffCase{0, 150, 0}, RollOffCase{0, 400, 1},
                                         RollOffCase{80, 120, 1}, RollOffCase{100, 300, 0}));

TEST(RollOff, OffByDefaultAndWithoutASpectrometer) {
  TestSimulation t;
  EXPECT_EQ(RollOffDepth(t.sim), 0);
  // A time-domain scan reads no spectrometer: its measurement is the same with the elements wide.
  TestSimulation plain, wide;
  for (Simulation* s : {&plain.sim, &wide.sim}) s->SetOctType(0);
  wide.sim.SetControl(*FindControl("elementFill"), 100);
  wide.sim.SetControl(*FindControl("spectrometerResolution"), 400);
  plain.sim.RunScanToEnd();
  wide.sim.RunScanToEnd();
  EXPECT_EQ(plain.sim.m_measuredScatter, wide.sim.m_measuredScatter);
  EXPECT_EQ(RollOffDepth(wide.sim), 0);
}
}  // namespace
