// The fast time-domain scan against point-by-point literal sums.
#include "sim/engine/td_scan_kernel.h"
#include "sim/random.h"
#include "sim/threads.h"
#include "tests/sim/engine/sums_fixture.h"

namespace {
// A short pulse (h = 48) over 100 microns (M = 615), small enough for the literal sums.
void ShortScan(Simulation& s) {
  s.SetBandwidth(200);
  s.SetMaterialDepth(100);
  s.SetOctType(0);
}

// h = 750 over 300 microns (M = 1200): windows of up to 1501 scatterers.
void LongPulse(Simulation& s) {
  s.SetWavelength(1000);
  s.SetBandwidth(20);
  s.SetMaterialDepth(300);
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
  SetUpSimulation t(setting, {literal ? SumsPath::kLiteral : SumsPath::kAutomatic});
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

// Single points against the literal sums: the spectrum of each window and, through the scan's
// kernel, its sum over the spectrum. The long pulse's windows span several Horner blocks.
TEST(TdSums, PointsMatchTheLiteralSumsAtTheSurfaceInsideAndPastTheMaterial) {
  const std::vector<Setting> settings = {{"short scan", ShortScan}, {"long pulse", LongPulse}};
  for (const Setting& setting : settings) {
    SetUpSimulation t(setting);
    const Simulation& s = t.sim;
    const int n = s.m_spectrumCount;
    const int h = s.m_pulseCount / 2;
    const int m = s.m_materialCount;
    const TdScanKernel kernel(WidestPhaseKernel(), t.Spectrum(), t.Material(), h, s.m_depthStep,
                              s.m_lightSpeed, s.m_materialStepGain);
    double peak = 0;
    for (int c = 0; c < s.m_measureCount; ++c) {
      peak = std::max(peak, std::fabs(kernel.TotalInterference(c)));
    }
    for (int c : {0, 1, h - 1, h, m / 2, m - 1, m - 1 + h}) {
      const std::string where = setting.name + ", point " + std::to_string(c);
      const int jLo = std::max(c - h, 0);
      const int jHi = std::min(c + h, m - 1);
      // The mirror as the scan places it; the last points lie beyond the imaging depth.
      const double zMirror = c * s.m_depthStep;
      std::vector<double> fast(n);
      std::vector<double> literal(n);
      TdInterference({}, t.Spectrum(), t.Material(), jLo, jHi, zMirror, s.m_lightSpeed,
                     s.m_materialStepGain, fast.data());
      TdInterferenceLiteral(t.Spectrum(), t.Material(), jLo, jHi, zMirror, s.m_lightSpeed,
                            s.m_materialStepGain, literal.data());
      ExpectCloseToPeak(fast, literal, where);
      double total = 0;
      for (double i : literal) total += i;
      EXPECT_NEAR(kernel.TotalInterference(c), total, 1e-9 * peak) << where;
    }
  }
}

TEST(TdSums, EmptyWindowGivesZeros) {
  SetUpSimulation t({"short scan", ShortScan});
  const Simulation& s = t.sim;
  const int m = s.m_materialCount;
  const int h = s.m_pulseCount / 2;
  std::vector<double> empty(s.m_spectrumCount, 1);
  TdInterference({}, t.Spectrum(), t.Material(), m, m - 1, (m + h) * s.m_depthStep, s.m_lightSpeed,
                 s.m_materialStepGain, empty.data());
  EXPECT_EQ(empty, std::vector<double>(s.m_spectrumCount, 0));
  const TdScanKernel kernel(WidestPhaseKernel(), t.Spectrum(), t.Material(), h, s.m_depthStep,
                            s.m_lightSpeed, s.m_materialStepGain);
  EXPECT_EQ(kernel.TotalInterference(m + h), 0);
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
  // Both were seeded alike, each drawing from its own sequence: the rest of the scan shows that
  // the slice drew as many values as the steps.
  int inSlice = 0;
  slices.sim.MeasureTdPoints([&] { return ++inSlice <= 37; });
  const std::vector<double> sliceSpectrum = slices.sim.m_interferenceSpectrum;
  for (int i = 0; i < 37; ++i) steps.sim.MeasureTdPoint();
  EXPECT_EQ(steps.sim.m_tdPoint, 37);
  EXPECT_EQ(slices.sim.m_tdPoint, 37);
  EXPECT_EQ(steps.sim.m_measuredScatter, slices.sim.m_measuredScatter);
  EXPECT_EQ(steps.sim.m_interferenceSpectrum, sliceSpectrum);

  slices.sim.RunScanToEnd();
  while (steps.view.IsScanActive()) steps.sim.MeasureTdPoint();
  EXPECT_FALSE(slices.view.IsScanActive());
  EXPECT_EQ(steps.sim.m_measuredScatter, slices.sim.m_measuredScatter);
  EXPECT_EQ(steps.sim.m_interferenceSpectrum, slices.sim.m_interferenceSpectrum);
}

TEST(TdSums, ScanDoesNotDependOnTheThreadCount) {
  const Setting setting = {"long pulse", LongPulse};
  SetSumThreads(1);
  const Scan one = Scanned(setting, false);
  SetSumThreads(7);
  const Scan seven = Scanned(setting, false);
  SetSumThreads(0);
  EXPECT_EQ(one.raw, seven.raw);
  EXPECT_EQ(one.smoothed, seven.smoothed);
  EXPECT_EQ(one.interference, seven.interference);
}

// The kernel belongs to one armed scan: a scan re-armed by a change after some slices computes
// with the new parameters, exactly as a scan armed with them from the start.
TEST(TdSums, ScanReArmedAfterAChangeUsesTheNewParameters) {
  auto wider = [](Simulation& s) {
    ShortScan(s);
    s.SetBandwidth(250);
  };
  SetUpSimulation changed({"short scan", ShortScan});
  int inSlice = 0;
  changed.sim.MeasureTdPoints([&] { return ++inSlice <= 40; });
  wider(changed.sim);
  changed.sim.RunScanToEnd();
  SetUpSimulation fresh({"wider band", wider});
  fresh.sim.RunScanToEnd();
  EXPECT_EQ(changed.sim.m_measuredScatter, fresh.sim.m_measuredScatter);
  EXPECT_EQ(changed.sim.m_interferenceSpectrum, fresh.sim.m_interferenceSpectrum);
}
