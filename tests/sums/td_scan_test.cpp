// The fast time-domain scan against point-by-point literal sums.
#include <omp.h>

#include "random.h"
#include "sums_fixture.h"

namespace {
// A short pulse (h = 48) over 100 microns (M = 615), small enough for the literal sums.
void ShortScan(Simulation& s) {
  s.SetBandwidth(200);
  s.SetMaterialDepth(100);
  s.SetOctType(0);
}

const std::vector<Setting>& ScanSettings() {
  static const std::vector<Setting> settings = {
      {"short scan", ShortScan},
      // Points from 663 on are more than h steps past the last scatterer.
      {"imaging past the material",
       [](Simulation& s) {
         ShortScan(s);
         s.SetLinkImagingDepth(0);
         s.SetImagingDepth(150);
       }},
      {"refractive index 1.4, no attenuation",
       [](Simulation& s) {
         ShortScan(s);
         s.SetRefractiveIndex("1.4");
         s.SetAttenuation(0);
       }},
      {"long wavelength, noiseless",
       [](Simulation& s) {
         s.SetWavelength(1300);
         s.SetBandwidth(300);
         s.SetMaterialDepth(120);
         s.SetNoiseLevel(-100);
         s.SetOctType(0);
       }},
  };
  return settings;
}

// The scan run to its last point but one, unsmoothed, and the state it ends with.
struct Scan {
  std::vector<double> raw;
  std::vector<double> smoothed;
  std::vector<double> interference;
};

Scan Scanned(const Setting& setting, bool literal) {
  std::unique_ptr<LiteralSums> literalSums;
  if (literal) literalSums = std::make_unique<LiteralSums>();
  SetUpSimulation t(setting);
  Scan scan;
  const int last = t.sim.m_measureCount - 1;
  t.sim.MeasureTdPoints([&] { return t.sim.m_tdPoint < last; });
  scan.raw = t.sim.m_measuredScatter;
  t.sim.RunScanToEnd();
  scan.smoothed = t.sim.m_measuredScatter;
  scan.interference = t.sim.m_interferenceSpectrum;
  return scan;
}
}  // namespace

TEST(TdSums, WindowMatchesTheLiteralSumAtTheSurfaceInsideAndPastTheMaterial) {
  SetUpSimulation t({"short scan", ShortScan});
  const Simulation& s = t.sim;
  const int h = s.m_pulseCount / 2;
  const int m = s.m_materialCount;
  ASSERT_EQ(h, 48);
  for (int c : {0, 1, h - 1, h, 300, m - 1, m - 1 + h}) {
    const int jLo = std::max(c - h, 0);
    const int jHi = std::min(c + h, m - 1);
    std::vector<double> fast(s.m_spectrumCount);
    std::vector<double> literal(s.m_spectrumCount);
    TdInterference(t.Spectrum(), t.Material(), jLo, jHi, s.m_measureAxis[c], s.m_lightSpeed,
                   s.m_materialStepGain, fast.data());
    TdInterferenceLiteral(t.Spectrum(), t.Material(), jLo, jHi, s.m_measureAxis[c], s.m_lightSpeed,
                          s.m_materialStepGain, literal.data());
    ExpectCloseToPeak(fast, literal, "point " + std::to_string(c));
  }
  std::vector<double> empty(s.m_spectrumCount, 1);
  TdInterference(t.Spectrum(), t.Material(), m, m - 1, (m + h) * s.m_depthStep, s.m_lightSpeed,
                 s.m_materialStepGain, empty.data());
  EXPECT_EQ(empty, std::vector<double>(s.m_spectrumCount, 0));
}

TEST(TdSums, WholeScanMatchesTheLiteralSumsPointForPoint) {
  for (const Setting& setting : ScanSettings()) {
    const Scan fast = Scanned(setting, false);
    const Scan literal = Scanned(setting, true);
    ExpectCloseToPeak(fast.raw, literal.raw, setting.name + ": unsmoothed");
    ExpectCloseToPeak(fast.smoothed, literal.smoothed, setting.name + ": smoothed");
    ExpectCloseToPeak(fast.interference, literal.interference, setting.name + ": interference");
  }
}

// Slices of points leave exactly what single steps leave, down to the random sequence.
TEST(TdSums, SlicesLeaveTheStateOfSingleSteps) {
  SetUpSimulation slices({"short scan", ShortScan});
  SetUpSimulation steps({"short scan", ShortScan});
  // Both were seeded alike; each now draws from its own copy of the sequence.
  SeedRandom(11);
  int inSlice = 0;
  slices.sim.MeasureTdPoints([&] { return ++inSlice <= 37; });
  const int afterSlice = NextRandom();
  const std::vector<double> sliceSpectrum = slices.sim.m_interferenceSpectrum;
  SeedRandom(11);
  for (int i = 0; i < 37; ++i) steps.sim.MeasureTdPoint();
  EXPECT_EQ(NextRandom(), afterSlice);
  EXPECT_EQ(steps.sim.m_tdPoint, 37);
  EXPECT_EQ(slices.sim.m_tdPoint, 37);
  EXPECT_EQ(steps.sim.m_measuredScatter, slices.sim.m_measuredScatter);
  EXPECT_EQ(steps.sim.m_interferenceSpectrum, sliceSpectrum);

  SeedRandom(12);
  slices.sim.RunScanToEnd();
  SeedRandom(12);
  while (steps.view.IsScanActive()) steps.sim.MeasureTdPoint();
  EXPECT_FALSE(slices.view.IsScanActive());
  EXPECT_EQ(steps.sim.m_measuredScatter, slices.sim.m_measuredScatter);
  EXPECT_EQ(steps.sim.m_interferenceSpectrum, slices.sim.m_interferenceSpectrum);
}

TEST(TdSums, ScanDoesNotDependOnTheThreadCount) {
  const Setting setting = {"long pulse", [](Simulation& s) {
                             s.SetWavelength(1000);
                             s.SetBandwidth(20);
                             s.SetMaterialDepth(300);
                             s.SetOctType(0);
                           }};
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  const Scan one = Scanned(setting, false);
  omp_set_num_threads(7);
  const Scan seven = Scanned(setting, false);
  omp_set_num_threads(threads);
  EXPECT_EQ(one.raw, seven.raw);
  EXPECT_EQ(one.smoothed, seven.smoothed);
  EXPECT_EQ(one.interference, seven.interference);
}
