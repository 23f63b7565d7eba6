// Every compiled form of the sums this processor runs, forced one after another: each against
// the literal sums, and against each other bit for bit where they round alike.
#include "sim/engine/phase_kernels.h"
#include "sim/threads.h"
#include "tests/sim/engine/sums_fixture.h"

namespace {
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> settings = {
      {"defaults", [](Simulation&) {}},
      // M = 3692: the material spans several Horner blocks.
      SceneSetting("500 nm, 400 nm, 600 um"),
      SceneSetting("200 dB/mm, 2000 elements over 10 THz"),
      // Windows of 195 scatterers: whole groups of running sums and a tail.
      {"time domain, 100 microns",
       [](Simulation& s) {
         s.SetMaterialDepth(100);
         s.SetOctType(0);
       }},
  };
  return settings;
}

// Every curve a recomputation (and, in time-domain mode, the whole scan) leaves.
std::vector<std::vector<double>> Curves(const Setting& setting, const SumsChoice& sums) {
  SetUpSimulation t(setting, sums);
  t.sim.RunScanToEnd();
  return {t.sim.m_scatterSpectrum, t.sim.m_interferenceSpectrum, t.sim.m_measuredScatter};
}

std::vector<std::vector<double>> CurvesWith(const PhaseKernel& kernel, const Setting& setting) {
  return Curves(setting, {SumsPath::kAutomatic, &kernel});
}
}  // namespace

TEST(PhaseKernels, TheWidestRunnableOneIsUsed) {
  const std::vector<const PhaseKernel*>& kernels = RunnablePhaseKernels();
  ASSERT_FALSE(kernels.empty());
  EXPECT_EQ(kernels.front(), &kBaselineKernel);
  EXPECT_EQ(&SumsChoice{}.Kernel(), kernels.back());
  for (size_t i = 1; i < kernels.size(); ++i) EXPECT_GT(kernels[i]->width, kernels[i - 1]->width);
}

// The sums' own curves to 1e-12 of their peaks; the spectral-domain measured scatter, which the
// attenuation correction scales by up to 1e300, to 1e-9.
TEST(PhaseKernels, EachMatchesTheLiteralSums) {
  for (const Setting& setting : Settings()) {
    const std::vector<std::vector<double>> literal = Curves(setting, {SumsPath::kLiteral});
    for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
      const std::vector<std::vector<double>> fast = CurvesWith(*kernel, setting);
      for (size_t i = 0; i < fast.size(); ++i) {
        const bool corrected = i == 2 && setting.name.rfind("time domain", 0) != 0;
        ExpectCloseToPeak(fast[i], literal[i],
                          setting.name + ", " + kernel->name + ", curve " + std::to_string(i),
                          corrected ? 1e-9 : 1e-12);
      }
    }
  }
}

// Lanes and chains differ from one kernel to the next; what each frequency goes through does not.
TEST(PhaseKernels, KernelsThatRoundAlikeGiveTheSameBitsOnAnyThreadCount) {
  for (const Setting& setting : Settings()) {
    for (bool fused : {false, true}) {
      std::vector<std::vector<double>> first;
      for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
        if (kernel->fused != fused) continue;
        for (int threads : {1, 3}) {
          SetSumThreads(threads);
          const std::vector<std::vector<double>> curves = CurvesWith(*kernel, setting);
          if (first.empty()) first = curves;
          EXPECT_EQ(curves, first)
              << setting.name << ", " << kernel->name << ", " << threads << " threads";
        }
      }
    }
  }
  SetSumThreads(0);
}

// The transform's window sums come from the kernel in use: every form the same bits, so the
// transform's sums never depend on the processor's width; the places worked on together and the
// grids summed together give the bits of each place on each grid alone.
TEST(PhaseKernels, WindowSumsGiveTheSameBitsInEveryForm) {
  std::vector<double> table(kHornerRows * kHornerColumns);
  for (size_t i = 0; i < table.size(); ++i) table[i] = std::sin(1.0 + i) * std::pow(3.0, i % 7);
  std::vector<double> first(2 * 64);
  std::vector<double> second(2 * 64);
  for (size_t i = 0; i < first.size(); ++i) {
    first[i] = std::cos(0.7 * i) * (1 + i % 5);
    second[i] = std::sin(1.3 * i) / (1 + i % 3);
  }
  const double* grids[] = {first.data(), second.data()};
  const std::vector<GridPlace> places = {{0, -1.0}, {3, -0.37}, {17, 0.0}, {5, 1e-9},
                                         {40, 0.5}, {46, 1.0},  {21, 0.25}};
  const int count = static_cast<int>(places.size());
  std::vector<double> expected[2] = {std::vector<double>(2 * count),
                                     std::vector<double>(2 * count)};
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < count; ++k) {
      double* out = &expected[g][2 * k];
      kBaselineKernel.windowSums(table.data(), &grids[g], 1, &places[k], 1, &out);
    }
  }
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
    std::vector<double> sums[2] = {std::vector<double>(2 * count), std::vector<double>(2 * count)};
    double* out[] = {sums[0].data(), sums[1].data()};
    kernel->windowSums(table.data(), grids, 2, places.data(), count, out);
    for (int g = 0; g < 2; ++g) {
      EXPECT_EQ(sums[g], expected[g]) << kernel->name << ", grid " << g;
    }
  }
}
