// The detector's whole signal and the mirror image, measured as a user sees them: the peaks that
// a few reflectors make over both sides of the zero delay, against the closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "sim/controls.h"
#include "sim/readouts.h"
#include "tests/sim/test_simulation.h"

namespace {
struct Reflector {
  int depth;         // microns, a multiple of 13: whole material samples of 0.1625 microns
  double amplitude;  // b, real
};

struct Peak {
  int at;              // microns on the depth axis
  double coefficient;  // c: the peak is |c|^2 times a lone unit reflector's at that delay
};

struct DetectorCase {
  const char* name;
  std::vector<Reflector> reflectors;
  int referenceDepth;  // microns, a multiple of 13
  int negativeDelays;
  int fullDetector;
  std::vector<Peak> peaks;
};

void Set(Simulation& s, const char* name, int value) {
  s.SetControl(*FindControl(name), value);
}

// A clean measurement over frequency: no noise to speak of, no attenuation to tilt the heights.
void Clean(Simulation& s) {
  s.SetNoiseLevel(-100);
  s.SetAttenuation(0);
  s.SetSpreadOver(1);
}

// The material emptied but for the reflectors, measured again.
void Measure(Simulation& s, const std::vector<Reflector>& reflectors) {
  std::fill(s.m_scatter.begin(), s.m_scatter.end(), 0.0);
  for (const Reflector& r : reflectors) {
    s.m_scatter[2 * std::lround(r.depth * 1e-6 / s.m_depthStep)] = r.amplitude;
  }
  s.UpdateScatter();
  s.UpdateMeasurement();
}

int IndexOf(const Simulation& s, double microns) {
  return static_cast<int>(std::lround((microns * 1e-6 - s.m_measureAxis[0]) / s.m_measureStep));
}

double PeakNear(const Simulation& s, double microns) {
  const int at = IndexOf(s, microns);
  const int lo = std::max(0, at - 3);
  const int hi = std::min(s.m_measureCount, at + 4);
  return *std::max_element(s.m_measuredScatter.begin() + lo, s.m_measuredScatter.begin() + hi);
}

// A reflector b at delay tau and the reference beat as 2 S Re(b e^(-i omega tau)) = S (b e^(-i
// omega tau) + conj), whose transform of the real spectrum peaks at +tau and at -tau alike, |b|^2
// times a unit reflector's peak P(tau). The detector's other terms (sim/detector_signal.cpp):
// S (1 + sum |b_n|^2) at zero delay, half of a unit reflector's 2 S there, so c = (1 + sum
// |b_n|^2) / 2; and 2 S Re(b_n b_l e^(-i omega (tau_n - tau_l))) for each pair, c = b_n b_l at
// +-(tau_n - tau_l) whatever the reference. With the reference at depth zRef a reflector at z
// has the delay z - zRef and shows at z on the axis; its mirror at 2 zRef - z.
const DetectorCase kCases[] = {
    {"a reflector and its mirror image", {{78, 1}}, 0, 1, 0, {{78, 1}, {-78, 1}}},
    {"the DC term at zero delay", {{78, 0.5}}, 0, 0, 1, {{0, 1.25 / 2}, {78, 0.5}}},
    {"two reflectors beat at their separation",
     {{65, 0.5}, {156, 0.8}},
     0,
     1,
     1,
     {{0, (1 + 0.25 + 0.64) / 2},
      {65, 0.5},
      {-65, 0.5},
      {156, 0.8},
      {-156, 0.8},
      {91, 0.4},
      {-91, 0.4}}},
    {"the reflector above the reference folds onto the deeper side",
     {{65, 1}, {208, 0.5}},
     130,
     0,
     0,
     {{195, 1}, {208, 0.5}}},
    {"both sides of a reference inside the material",
     {{65, 1}, {208, 0.5}},
     130,
     1,
     1,
     {{130, (1 + 1 + 0.25) / 2}, {65, 1}, {195, 1}, {208, 0.5}, {52, 0.5}, {273, 0.5}, {-13, 0.5}}},
};

void PrintTo(const DetectorCase& c, std::ostream* out) {
  *out << c.name;
}

class DetectorOf : public testing::TestWithParam<DetectorCase> {};

TEST_P(DetectorOf, PeaksSitAndStandAsTheClosedFormSays) {
  const DetectorCase& c = GetParam();
  TestSimulation unit, full;
  Clean(unit.sim);
  Clean(full.sim);
  Set(full.sim, "referenceDepth", c.referenceDepth);
  Set(full.sim, "negativeDelays", c.negativeDelays);
  Set(full.sim, "fullDetector", c.fullDetector);
  Measure(full.sim, c.reflectors);
  const Simulation& s = full.sim;
  ASSERT_EQ(s.m_measureStep, unit.sim.m_measureStep);

  double least = 1e300;
  for (const Peak& p : c.peaks) {
    // A lone unit reflector at the same delay, measured from the surface.
    const int delay = std::abs(p.at - c.referenceDepth);
    Measure(unit.sim, {{delay, 1}});
    const double expected = p.coefficient * p.coefficient * PeakNear(unit.sim, delay);
    EXPECT_NEAR(PeakNear(s, p.at) / expected, 1, 0.02) << "the peak at " << p.at << " microns";
    least = std::min(least, expected);
  }
  // Nothing else stands out: 10 microns from every peak the curve is 20 dB below the least.
  for (int i = 0; i < s.m_measureCount; ++i) {
    const double z = s.m_measureAxis[i] * 1e6;
    const bool near = std::any_of(c.peaks.begin(), c.peaks.end(),
                                  [&](const Peak& p) { return std::abs(z - p.at) < 10; });
    if (!near) {
      EXPECT_LT(s.m_measuredScatter[i], least / 100) << "at " << z << " microns";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reflectors, DetectorOf, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DetectorCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

// The width (m) at half height of the peak near `microns` on the axis.
double WidthNear(const Simulation& s, double microns) {
  return HalfWidth(s.m_measuredScatter, IndexOf(s, microns)) * s.m_measureStep;
}

// A narrow band in a wide span, so that a peak spans many samples.
void FinelySampled(Simulation& s) {
  Clean(s);
  s.SetBandwidth(50);
  s.SetLinkCcdSpan(0);
  s.SetCcdSpan(400);
}

TEST(MirrorImage, TheDispersionIsTheMaterialsWhereverTheZeroDelaySits) {
  // The reference's path has no dispersion: a reflector's peak widens with its depth in the
  // material, not with its delay.
  TestSimulation surface, inside;
  for (Simulation* s : {&surface.sim, &inside.sim}) {
    FinelySampled(*s);
    Set(*s, "dispersion", 3000);
  }
  Set(inside.sim, "referenceDepth", 130);
  Measure(surface.sim, {{208, 1}});
  Measure(inside.sim, {{208, 1}});
  ASSERT_GT(WidthNear(surface.sim, 208), 1.5 * AxialResolution(surface.sim));
  EXPECT_NEAR(WidthNear(inside.sim, 208) / WidthNear(surface.sim, 208), 1, 0.01);
}

TEST(MirrorImage, CompensationDoublesTheMirrorsDispersion) {
  // Multiplying the spectrum by e^(i psi) takes the phase -psi off the real side and adds psi to
  // the mirror's, which then reads as twice the dispersion uncompensated.
  TestSimulation compensated, doubled;
  for (Simulation* s : {&compensated.sim, &doubled.sim}) FinelySampled(*s);
  Set(compensated.sim, "dispersion", 2000);
  Set(compensated.sim, "dispersionCompensation", 208);
  Set(compensated.sim, "negativeDelays", 1);
  Set(doubled.sim, "dispersion", 4000);
  Measure(compensated.sim, {{208, 1}});
  Measure(doubled.sim, {{208, 1}});
  EXPECT_NEAR(WidthNear(compensated.sim, -208) / WidthNear(doubled.sim, 208), 1, 0.02);
  EXPECT_NEAR(WidthNear(compensated.sim, 208) / AxialResolution(compensated.sim), 1, 0.02);
}

TEST(MirrorImage, TheTimeDomainScanHasNone) {
  // The scanned mirror's demodulation keeps only what changes with its position: no DC, no
  // scatterer-scatterer terms, and no delay of the other sign.
  TestSimulation plain, effects;
  for (Simulation* s : {&plain.sim, &effects.sim}) s->SetOctType(0);
  Set(effects.sim, "fullDetector", 1);
  Set(effects.sim, "referenceDepth", 100);
  Set(effects.sim, "negativeDelays", 1);
  plain.sim.RunScanToEnd();
  effects.sim.RunScanToEnd();
  EXPECT_EQ(plain.sim.m_measureAxis, effects.sim.m_measureAxis);
  EXPECT_EQ(plain.sim.m_measuredScatter, effects.sim.m_measuredScatter);
}
}  // namespace
