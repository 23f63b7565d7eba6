// Times the sums in one run on every form this processor can execute, forced one after another:
// first each direct kernel against the multiply-add peak of its own width, then whole
// recomputations and time-domain scans per form at 1, 2 and all threads, each with its largest
// deviation from the literal sums relative to the peak of the literal curve; then one sum alone
// over a table of sizes with the form the size rule picks, and the scan's kernel G(d) both ways.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/machine.h"
#include "bench/scan_slices.h"
#include "bench/sum_path.h"
#include "bench/timing.h"
#include "sim/engine/phase_kernels.h"
#include "sim/engine/phase_sums.h"
#include "sim/engine/phase_transform.h"
#include "sim/engine/sums.h"
#include "sim/engine/td_scan_kernel.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/threads.h"
#include "tests/scenes/scenes.h"

namespace {

using Setup = std::function<void(Simulation&)>;
using Curves = std::vector<std::vector<double>>;

// Each table cell: up to 11 runs in about a second, at least one.
constexpr int kRuns = 11;
constexpr double kBudget = 1;
// A direct Recompute of the largest setting takes seconds per run: once, at all threads.
constexpr double kLongRun = 2;

// A simulation on a silent view: the defaults computed, then `setup` applied.
struct Bench {
  explicit Bench(const Setup& setup) : sim(view) {
    sim.SetMeasurementSeed(1);
    sim.Recompute();
    setup(sim);
  }
  RecordingView view;
  Simulation sim;
  SpectrumSamples Spectrum() const {
    return {sim.m_frequencyAxis.data(), sim.m_pulseSpectrum.data(), sim.m_spectrumCount};
  }
  MaterialSamples Material() const {
    return {sim.m_scatter.data(), sim.m_materialAxis.data(), sim.m_materialCount};
  }
};

std::string Cell(double seconds) {
  char text[32];
  if (seconds < 0) return "         -";
  std::snprintf(text, sizeof text, "%10.3f", seconds * 1e3);
  return text;
}

double WorstDeviation(const Curves& fast, const Curves& literal) {
  double worst = 0;
  for (size_t i = 0; i < fast.size(); ++i) {
    worst = std::max(worst, DeviationFromPeak(fast[i], literal[i]));
  }
  return worst;
}

// ---- Settings ------------------------------------------------------------------------------

// A scene of the shared catalogue; the sums read no slider, so its slider drops go to a view of
// their own.
Setup SceneSetup(const char* name) {
  const NamedScene& scene = Scene(name);
  return [&scene](Simulation& s) {
    RecordingView drops;
    if (const std::string refused = ApplySteps(s, drops, scene); !refused.empty()) {
      std::fprintf(stderr, "sums_bench: %s\n", refused.c_str());
      std::exit(2);
    }
  };
}

// ---- The direct kernels against the multiply-add peak ----------------------------------------

// Nanoseconds per multiply-add in one lane at the kernel's peak: median of 5 timed loops.
double PeakNanoseconds(const PhaseKernel& kernel) {
  constexpr long kRounds = 20000000;
  long mulAdds = 0;
  const Timing t = Median([] {}, [&] { mulAdds = kernel.mulAddPeak(kRounds); }, 5, 10);
  return t.median * 1e9 / (static_cast<double>(mulAdds) * kernel.width);
}

void KernelTable() {
  const Bench b(SceneSetup("500 nm, 400 nm, 2000 um"));
  const Simulation& s = b.sim;
  const double terms = static_cast<double>(s.m_materialCount) * s.m_spectrumCount;
  std::printf(
      "Direct kernels, one thread, one sum (M %d, N %d) against the multiply-add peak of each\n"
      "width; a term costs 4 multiply-adds in one lane, so ideal = 4 x peak.\n",
      s.m_materialCount, s.m_spectrumCount);
  std::printf("%-10s %5s %5s %13s %13s %13s %7s  %s\n", "kernel", "width", "fused", "peak ns/madd",
              "ideal ns/term", "ns/term", "/ideal", "flags");
  SetSumThreads(1);
  double narrowerNs = 0;
  std::string narrower;
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
    const double peak = PeakNanoseconds(*kernel);
    const Timing t =
        Median([] {},
               [&] {
                 PhaseSums(*kernel, b.Spectrum(), b.Material(), 0, s.m_materialCount - 1, -1, 0,
                           s.m_lightSpeed, s.m_materialStepGain);
               },
               5, 10);
    const double ns = t.median * 1e9 / terms;
    std::string flags;
    if (ns > 1.5 * 4 * peak) flags += "ABOVE 1.5x IDEAL ";
    if (!narrower.empty() && ns > narrowerNs) flags += "SLOWER THAN " + narrower;
    std::printf("%-10s %5d %5s %13.4f %13.4f %13.4f %7.2f  %s\n", kernel->name, kernel->width,
                kernel->fused ? "yes" : "no", peak, 4 * peak, ns, ns / (4 * peak), flags.c_str());
    narrowerNs = ns;
    narrower = kernel->name;
  }
  SetSumThreads(0);
}

// ---- Whole recomputations and scans per path and thread count -------------------------------

// A case: how to set it up, what to time, the curves it leaves and how far they may be checked.
struct Case {
  std::string name;
  Setup setup;
  std::function<void(Bench&)> prepare;  // untimed, before every timed run
  std::function<void(Bench&)> run;
  std::function<Curves(Bench&)> curves;
  bool spectral;
};

Curves SpectralCurves(Bench& b) {
  return {b.sim.m_scatterSpectrum, b.sim.m_interferenceSpectrum, b.sim.m_measuredScatter};
}

Curves ScanCurves(Bench& b) {
  return {b.sim.m_measuredScatter, b.sim.m_interferenceSpectrum};
}

Case RecomputeCase(const std::string& name, const Setup& setup) {
  return {name + ": Recompute", setup, [](Bench&) {}, [](Bench& b) { b.sim.Recompute(); },
          SpectralCurves,       true};
}

Case ScanCase(const std::string& name, const Setup& setup) {
  return {name + ": scan",
          setup,
          [](Bench& b) { b.sim.Recompute(); },
          [](Bench& b) { b.sim.RunScanToEnd(); },
          ScanCurves,
          false};
}

Case SlicedScanCase(const std::string& name, const Setup& setup) {
  return {name + ": scan in 50 ms slices",
          setup,
          [](Bench& b) { b.sim.Recompute(); },
          [](Bench& b) { RunScanInSlices(b.sim, b.view); },
          ScanCurves,
          false};
}

void PrintCaseHeader(int all) {
  std::printf("\n%-58s %-14s %-9s %10s %10s %10s %6s %9s\n", "case", "path", "ran", "1 thread",
              "2 threads", (std::to_string(all) + " threads").c_str(), "load", "dev/peak");
}

void PrintSizes(const Simulation& s) {
  std::printf("  M = %d, N = %d, K = %d, pulse %d\n", s.m_materialCount, s.m_spectrumCount,
              s.m_measureCount, s.m_pulseCount);
}

// The case on every path at 1, 2 and all threads; the literal sums once, for the deviation.
void RunCase(const Case& c) {
  Bench b(c.setup);
  const int all = SumThreads();
  Curves literal;
  Timing literalTime;
  b.sim.ChooseSums({SumsPath::kLiteral});
  literalTime = Median([&] { c.prepare(b); }, [&] { c.run(b); }, 3, 10);
  literal = c.curves(b);
  for (const Path& path : Paths(c.spectral)) {
    b.sim.ChooseSums(path.Choice());
    std::vector<double> medians;
    double deviation = 0;
    for (int threads : {1, 2, all}) {
      SetSumThreads(threads);
      medians.push_back(Median([&] { c.prepare(b); }, [&] { c.run(b); }, kRuns, kBudget).median);
      deviation = std::max(deviation, WorstDeviation(c.curves(b), literal));
    }
    SetSumThreads(0);
    std::printf("%-58s %-14s %-9s %s %s %s %6.1f %9.1e\n", c.name.c_str(), path.name.c_str(),
                WhatRan(path, b.sim, c.spectral).c_str(), Cell(medians[0]).c_str(),
                Cell(medians[1]).c_str(), Cell(medians[2]).c_str(), LoadAverage(), deviation);
  }
  std::printf("  literal %.3f ms; ", literalTime.median * 1e3);
  PrintSizes(b.sim);
}

// Too large for the literal sums: both spectral sums are checked at `samples` frequencies spread
// over the spectrum, relative to the peak of the whole fast curve. The direct kernels, seconds
// per run, are timed once at all threads.
void RunSampledCase(const std::string& name, const Setup& setup, int samples) {
  Bench b(setup);
  const Simulation& s = b.sim;
  const int n = s.m_spectrumCount;
  std::vector<double> omega(samples);
  std::vector<double> power(samples);
  for (int p = 0; p < samples; ++p) {
    const int k = static_cast<int>((p + 0.5) * n / samples);
    omega[p] = s.m_frequencyAxis[k];
    power[p] = s.m_pulseSpectrum[k];
  }
  const SpectrumSamples subset{omega.data(), power.data(), samples};
  std::vector<double> literalScatter(samples);
  std::vector<double> literalInterference(samples);
  ScatterSpectrumLiteral(subset, b.Material(), s.m_lightSpeed, s.m_materialStepGain,
                         literalScatter.data());
  InterferenceSpectrumLiteral(subset, b.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                              s.m_materialStepGain, literalInterference.data());
  auto deviation = [&](const std::vector<double>& fast, const std::vector<double>& literal) {
    double peak = 0;
    for (double v : fast) peak = std::max(peak, std::fabs(v));
    double worst = 0;
    for (int p = 0; p < samples; ++p) {
      const int k = static_cast<int>((p + 0.5) * n / samples);
      worst = std::max(worst, std::fabs(fast[k] - literal[p]) / peak);
    }
    return worst;
  };
  const int all = SumThreads();
  for (const Path& path : Paths(true)) {
    b.sim.ChooseSums(path.Choice());
    const bool slow = path.sums == SumsPath::kDirect;
    std::vector<double> medians;
    for (int threads : {1, 2, all}) {
      SetSumThreads(threads);
      if (slow && threads != all) {
        medians.push_back(-1);
        continue;
      }
      medians.push_back(
          Median([] {}, [&] { b.sim.Recompute(); }, slow ? 1 : kRuns, slow ? 0 : kLongRun).median);
    }
    SetSumThreads(0);
    // The sums alone: the state's interference spectrum carries the measurement noise.
    std::vector<double> scatter(n);
    std::vector<double> interference(n);
    ScatterSpectrum(path.Choice(), b.Spectrum(), b.Material(), s.m_lightSpeed, s.m_materialStepGain,
                    scatter.data());
    InterferenceSpectrum(path.Choice(), b.Spectrum(), b.Material(), s.m_measureAxis[0],
                         s.m_lightSpeed, s.m_materialStepGain, interference.data());
    const double worst =
        std::max(deviation(scatter, literalScatter), deviation(interference, literalInterference));
    std::printf("%-58s %-14s %-9s %s %s %s %6.1f %9.1e\n", (name + ": Recompute").c_str(),
                path.name.c_str(), WhatRan(path, s, true).c_str(), Cell(medians[0]).c_str(),
                Cell(medians[1]).c_str(), Cell(medians[2]).c_str(), LoadAverage(), worst);
  }
  std::printf("  literal at %d of %d frequencies only; ", samples, n);
  PrintSizes(s);
}

// A scan too long for the literal sums: the deviation compares the noiseless D_c of each path's
// kernel with the literal sums at `points` points spread over the scan, relative to the peak of
// the whole noiseless curve.
void RunLongScanCase(const std::string& name, const Setup& setup, int points) {
  Bench b(setup);
  const Simulation& s = b.sim;
  const int n = s.m_spectrumCount;
  const int h = s.m_pulseCount / 2;
  const int m = s.m_materialCount;
  std::vector<int> at;
  std::vector<double> literalMean;
  for (int p = 0; p < points; ++p) {
    const int c = static_cast<int>((p + 0.5) * s.m_measureCount / points);
    std::vector<double> literal(n);
    TdInterferenceLiteral(b.Spectrum(), b.Material(), std::max(c - h, 0), std::min(c + h, m - 1),
                          s.m_measureAxis[c], s.m_lightSpeed, s.m_materialStepGain, literal.data());
    double sum = 0;
    for (double i : literal) sum += i;
    at.push_back(c);
    literalMean.push_back(sum / n);
  }
  const int all = SumThreads();
  for (bool sliced : {false, true}) {
    const Case c = sliced ? SlicedScanCase(name, setup) : ScanCase(name, setup);
    for (const Path& path : Paths(false)) {
      b.sim.ChooseSums(path.Choice());
      std::vector<double> medians;
      for (int threads : {1, 2, all}) {
        SetSumThreads(threads);
        medians.push_back(Median([&] { c.prepare(b); }, [&] { c.run(b); }, kRuns, kBudget).median);
      }
      SetSumThreads(0);
      const TdScanKernel kernel(path.Choice().Kernel(), b.Spectrum(), b.Material(), h,
                                s.m_depthStep, s.m_lightSpeed, s.m_materialStepGain);
      double peak = 0;
      for (int p = 0; p < s.m_measureCount; ++p) {
        const double mean = kernel.TotalInterference(p) / n;
        peak = std::max(peak, mean * mean);
      }
      double worst = 0;
      for (int p = 0; p < points; ++p) {
        const double mean = kernel.TotalInterference(at[p]) / n;
        worst = std::max(worst, std::fabs(mean * mean - literalMean[p] * literalMean[p]) / peak);
      }
      std::printf("%-58s %-14s %-9s %s %s %s %6.1f %9.1e\n", c.name.c_str(), path.name.c_str(),
                  WhatRan(path, s, false).c_str(), Cell(medians[0]).c_str(),
                  Cell(medians[1]).c_str(), Cell(medians[2]).c_str(), LoadAverage(), worst);
    }
  }
  std::printf("  literal at %d of %d points only; ", points, s.m_measureCount);
  PrintSizes(s);
}

// ---- The size rule: one sum alone on each form -----------------------------------------------

// One sum of m scatterers at n frequencies taken from the 500 nm, 400 nm, 2000 um setting
// (even in wavelength), on one thread: every direct kernel, the transform, and the form
// TransformPays picks for these sizes.
void SizeRow(const Bench& b, int m, int n) {
  const Simulation& s = b.sim;
  const int stride = std::max(1, s.m_spectrumCount / n);
  std::vector<double> omega(n);
  std::vector<double> power(n, 1);
  for (int k = 0; k < n; ++k) omega[k] = s.m_frequencyAxis[(k * stride) % s.m_spectrumCount];
  const SpectrumSamples spectrum{omega.data(), power.data(), n};
  const MaterialSamples material{s.m_scatter.data(), s.m_materialAxis.data(), m};
  const double a = s.m_materialStepGain;
  std::printf("%6d %6d", m, n);
  std::vector<double> direct;
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
    const Timing t = Median([] {},
                            [&] {
                              direct = PhaseSums(*kernel, spectrum, material, 0, m - 1, -1, 0,
                                                 s.m_lightSpeed, a);
                            },
                            kRuns, kBudget / 4);
    std::printf(" %s", Cell(t.median).c_str());
  }
  std::vector<double> transform;
  const Timing t = Median([] {},
                          [&] {
                            transform = TransformPhaseSums(WidestPhaseKernel(), spectrum, material,
                                                           0, m - 1, -1, 0, s.m_lightSpeed, a);
                          },
                          kRuns, kBudget / 4);
  std::printf(" %s  %-9s %9.1e\n", Cell(t.median).c_str(),
              TransformPays(m, n) ? "transform" : "direct", DeviationFromPeak(transform, direct));
}

void SizeTable() {
  std::printf(
      "\nOne sum alone, 1 thread, medians in ms: each direct kernel forced and the transform;\n"
      "rule = the form TransformPays picks for the sizes; dev/peak = the transform against the\n"
      "last direct kernel.\n%6s %6s",
      "M", "N");
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) std::printf(" %10s", kernel->name);
  std::printf(" %10s  %-9s %9s\n", "transform", "rule", "dev/peak");
  const Bench b(SceneSetup("500 nm, 400 nm, 2000 um"));
  SetSumThreads(1);
  for (int m : {20, 200, 1538, 16000}) {
    for (int n : {2, 20, 100, 296, 2000, 9522}) SizeRow(b, m, n);
  }
  SetSumThreads(0);
}

// ---- The time-domain scan's kernel G(d) on both forms ----------------------------------------

// G(d) = sum_k 2 S_k e^(i omega_k d dz / v) for d = 0..h, built as TdScanKernel builds it, at all
// threads on the kernel the program uses and on the transform; dev/peak relative to G(0).
void ScanKernelRow(const std::string& name, const Setup& setup) {
  Bench b(setup);
  const Simulation& s = b.sim;
  const int n = s.m_spectrumCount;
  const int h = s.m_pulseCount / 2;
  std::vector<double> power(2 * n, 0);
  for (int k = 0; k < n; ++k) power[2 * k] = 2 * s.m_pulseSpectrum[k];
  std::vector<double> offsets(h + 1);
  for (int d = 0; d <= h; ++d) offsets[d] = d * s.m_depthStep;
  const SpectrumSamples spectrum{offsets.data(), nullptr, h + 1};
  const MaterialSamples material{power.data(), s.m_frequencyAxis.data(), n};
  std::vector<double> direct;
  std::vector<double> transform;
  const Timing directTime = Median([] {},
                                   [&] {
                                     direct = PhaseSums(WidestPhaseKernel(), spectrum, material, 0,
                                                        n - 1, 1, 0, s.m_lightSpeed, 1);
                                   },
                                   kRuns, kBudget);
  const Timing transformTime =
      Median([] {},
             [&] {
               transform = TransformPhaseSums(WidestPhaseKernel(), spectrum, material, 0, n - 1, 1,
                                              0, s.m_lightSpeed, 1);
             },
             kRuns, kBudget);
  std::printf("%-40s %6d %6d %-9s %s %s %9.1e\n", name.c_str(), n, h, WidestPhaseKernel().name,
              Cell(directTime.median).c_str(), Cell(transformTime.median).c_str(),
              DeviationFromPeak(transform, direct));
}

void ScanKernelTable() {
  std::printf(
      "\nThe time-domain scan's kernel G(d), %d threads, medians in ms (the scan builds it on the\n"
      "direct kernel):\n%-40s %6s %6s %-9s %10s %10s %9s\n",
      SumThreads(), "case", "N", "h", "kernel", "direct", "transform", "dev/peak");
  for (const char* name : {"time domain, defaults", "time domain, 2000 nm, 10 nm, 2000 um"}) {
    ScanKernelRow(name, SceneSetup(name));
  }
}
}  // namespace

int main() {
  PrintMachine();
  std::printf("\n");
  KernelTable();

  std::printf(
      "\nMedians in ms; path = the form forced, ran = what computed the sums; load = 1-minute\n"
      "load average after the row; dev/peak = largest deviation from the literal sums over the\n"
      "case's curves, relative to each curve's peak.");
  PrintCaseHeader(SumThreads());
  std::vector<Case> cases;
  for (const char* name :
       {"defaults, &Length", "defaults, &Freq", "500 nm, 400 nm, 300 um", "500 nm, 400 nm, 600 um",
        "500 nm, 400 nm, 1000 um", "500 nm, 400 nm, 2000 um", "500 nm, 400 nm, 2000 um, n 1.4"}) {
    cases.push_back(RecomputeCase(name, SceneSetup(name)));
  }
  const char* const scan = "time domain, defaults";
  cases.push_back(ScanCase(scan, SceneSetup(scan)));
  cases.push_back(SlicedScanCase(scan, SceneSetup(scan)));
  for (const Case& c : cases) {
    RunCase(c);
  }
  const char* const longScan = "time domain, 2000 nm, 10 nm, 2000 um";
  RunLongScanCase(longScan, SceneSetup(longScan), 8);
  const char* const largest = "span 10 to 800 THz through the element link";
  RunSampledCase(largest, SceneSetup(largest), 64);
  SizeTable();
  ScanKernelTable();
  return 0;
}
