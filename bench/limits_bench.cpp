// Times the largest states the work limits allow, each reached the way a user reaches it: a
// sequence of control changes applied as tomoveil-sim applies them. For every runnable kernel
// (the sums on the program's automatic path) at 1, 2 and all threads it prints the slowest step
// of the sequence, first as applied and then as the median of that step repeated from the state
// before it, and for a time-domain state the scan as the window runs it in 50 ms idle slices.
// Each state runs in a process of its own, so that its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/machine.h"
#include "bench/scan_slices.h"
#include "bench/sum_path.h"
#include "bench/timing.h"
#include "io/assignment.h"
#include "sim/engine/phase_kernels.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/threads.h"
#include "tests/scenes/scenes.h"

namespace {

constexpr double kStepBound = 0.1;        // seconds: one input, one slice
constexpr long kMemoryBound = 256 << 10;  // KiB, as ru_maxrss counts

using Fixture = NamedScene;

// From the shared catalogue: the chains that without the limits take minutes, hours or gigabytes;
// 500 nm, 400 nm, 2000 um at n 1 (M 16000, N 9522 through the element link); the worst the limits
// allow: M at its limit with N at its limit, and with N twice a prime just below it (the
// measurement's transform at its worst length), each over "&Length" and "&Freq" from the first
// step; and the time-domain scan over a full material at the widest pulse (a kernel half width of
// 3000).
const std::vector<const Fixture*>& Fixtures() {
  static const std::vector<const Fixture*> fixtures = [] {
    std::vector<const Fixture*> named;
    for (const char* name : {"span 10 to 800 THz through the element link",
                             "2000 nm, 10 nm, 2000 elements, then 400 nm",
                             "2000 nm, 10 nm, 2000 elements, then 400 nm at 500 nm",
                             "index 0.01, 2000 elements, index 3",
                             "index 0.01, span 10 THz, 2000 elements unlinked, index 3",
                             "index 0.01, 2000 nm, 10 nm, 2000 elements, time domain, index 3",
                             "500 nm, 400 nm, 2000 um", "N 160000 &Length", "N 160000 &Freq",
                             "N 159998 &Length", "N 159998 &Freq", "time domain, n 1"}) {
      named.push_back(&Scene(name));
    }
    return named;
  }();
  return fixtures;
}

// The simulation as the program starts, on a view that keeps the limit note.
struct Bench {
  explicit Bench(const SumsChoice& sums) : sim(view) {
    sim.ChooseSums(sums);
    sim.SetMeasurementSeed(1);
    sim.Recompute();
  }
  RecordingView view;
  Simulation sim;
};

// Applies one step as the tool applies it.
void Apply(Bench& bench, const std::string& step) {
  const std::string error = ApplyAssignment(bench.sim, bench.view, step);
  if (error.empty()) return;
  std::fprintf(stderr, "limits_bench: %s\n", error.c_str());
  std::exit(2);
}

// The four parts of Recompute, each a median in seconds.
struct Parts {
  double sampling, pulse, scatter, measurement;
};

// Recompute's four parts run in order `runs` times at the state `sim` holds.
Parts RecomputeParts(Simulation& sim, int runs) {
  std::vector<double> sampling, pulse, scatter, measurement;
  for (int r = 0; r < runs; ++r) {
    sampling.push_back(Seconds([&] { sim.UpdateSampling(); }));
    pulse.push_back(Seconds([&] { sim.UpdatePulse(); }));
    scatter.push_back(Seconds([&] { sim.UpdateScatter(); }));
    measurement.push_back(Seconds([&] { sim.UpdateMeasurement(); }));
  }
  return {MedianOf(sampling), MedianOf(pulse), MedianOf(scatter), MedianOf(measurement)};
}

// What one kernel at one thread count gave for a fixture.
struct Figures {
  std::string ran;  // what took the slowest step's sums (and the scan's)
  int slowest = 0;  // the step
  double first = 0;
  Timing step{};
  double sliceMedian = 0;
  double slowestSlice = 0;
  double scan = 0;
  Parts parts{};
};

struct Options {
  bool quick = false;
  int runs = 7;
  double budget = 0.5;
};

// The fixture's sequence applied once, each step timed as applied; the slowest step then repeated
// from a fresh replay of those before it, so that it finds the transforms and buffers it found the
// first time; last the scan in slices. Leaves `b` at the fixture's final state.
Figures Measure(const Path& path, const std::vector<std::string>& steps, bool scan, bool parts,
                const Options& options, std::unique_ptr<Bench>& b) {
  Figures f;
  b.reset();
  b = std::make_unique<Bench>(path.Choice());
  std::vector<double> times;
  for (const std::string& step : steps) times.push_back(Seconds([&] { Apply(*b, step); }));
  f.slowest = static_cast<int>(std::max_element(times.begin(), times.end()) - times.begin());
  f.first = times[f.slowest];
  f.step = Median(
      [&] {
        // The old state goes first, so that two are never held at once.
        b.reset();
        b = std::make_unique<Bench>(path.Choice());
        for (int i = 0; i < f.slowest; ++i) Apply(*b, steps[i]);
      },
      [&] { Apply(*b, steps[f.slowest]); }, options.runs, options.budget);
  f.ran = WhatRan(path, b->sim, true);
  if (parts) f.parts = RecomputeParts(b->sim, options.runs);
  for (size_t i = f.slowest + 1; i < steps.size(); ++i) Apply(*b, steps[i]);
  if (scan) {
    const std::vector<double> slices = RunScanInSlices(b->sim, b->view);
    f.sliceMedian = MedianOf(slices);
    f.slowestSlice = *std::max_element(slices.begin(), slices.end());
    for (double s : slices) f.scan += s;
    f.ran += " / " + WhatRan(path, b->sim, false);
  }
  return f;
}

// What a fixture's process hands back to the one that started it.
struct Summary {
  int m, n, k, h;
  char slowestStep[40];
  double ownStep;  // the program's own kernel at all threads
  double ownSlice;
  double ownScan;
  double worstStep;  // the slowest over every kernel and thread count
  char worstStepPath[40];
  double worstSlice;
  Parts parts;  // of the program's own kernel at all threads
};

void CopyText(char* to, size_t size, const std::string& text) {
  std::snprintf(to, size, "%s", text.c_str());
}

std::string Ms(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.1f", seconds * 1e3);
  return text;
}

// The fixture as a user reaches it, once on the program's own settings, printing the limit notes
// the steps left in the status line: its process's peak memory is the state's.
int ReachOnce(const Fixture& fixture) {
  Bench b({});
  std::string last;
  for (const std::string& step : Steps(fixture)) {
    Apply(b, step);
    const std::string& note = b.view.limitNote;
    if (!note.empty() && note != last) {
      std::printf("    after %s: %s\n", step.c_str(), note.c_str());
    }
    last = note;
  }
  std::printf("    after the last step: %s\n", last.empty() ? "no note" : last.c_str());
  if (fixture.scan) b.sim.RunScanToEnd();
  return 0;
}

// Every kernel at 1, 2 and all threads (quick: the program's own kernel at all threads), the
// rows printed as they come.
Summary RunFixture(const Fixture& fixture, const Options& options) {
  const std::vector<std::string> steps = Steps(fixture);
  std::printf("    %-9s %7s %-21s %-26s %8s %8s %4s", "kernel", "threads", "ran", "slowest step",
              "first", "median", "runs");
  if (fixture.scan) std::printf(" %8s %8s %8s", "slice", "slowest", "scan");
  std::printf(" %5s\n", "load");

  Summary summary{};
  std::unique_ptr<Bench> b;
  const int all = SumThreads();
  std::vector<const PhaseKernel*> kernels = RunnablePhaseKernels();
  std::vector<int> threadCounts = {1, 2, all};
  if (options.quick) {
    kernels = {&WidestPhaseKernel()};
    threadCounts = {all};
  }
  for (const PhaseKernel* kernel : kernels) {
    const Path path{kernel->name, SumsPath::kAutomatic, kernel};
    for (int threads : threadCounts) {
      SetSumThreads(threads);
      const bool own = kernel == &WidestPhaseKernel() && threads == all;
      const Figures f = Measure(path, steps, fixture.scan, own, options, b);
      std::printf("    %-9s %7d %-21s %-26s %s %s %4d", kernel->name, threads, f.ran.c_str(),
                  steps[f.slowest].c_str(), Ms(f.first).c_str(), Ms(f.step.median).c_str(),
                  f.step.runs);
      if (fixture.scan) {
        std::printf(" %s %s %s", Ms(f.sliceMedian).c_str(), Ms(f.slowestSlice).c_str(),
                    Ms(f.scan).c_str());
      }
      std::printf(" %5.1f\n", LoadAverage());
      std::fflush(stdout);
      if (own) {
        summary.parts = f.parts;
        summary.ownStep = f.step.median;
        summary.ownSlice = f.sliceMedian;
        summary.ownScan = f.scan;
        CopyText(summary.slowestStep, sizeof summary.slowestStep, steps[f.slowest]);
      }
      if (f.step.median > summary.worstStep) {
        summary.worstStep = f.step.median;
        CopyText(summary.worstStepPath, sizeof summary.worstStepPath,
                 std::string(kernel->name) + " x" + std::to_string(threads));
      }
      summary.worstSlice = std::max(summary.worstSlice, f.slowestSlice);
    }
  }
  SetSumThreads(0);
  const Simulation& s = b->sim;
  summary.m = s.m_materialCount;
  summary.n = s.m_spectrumCount;
  summary.k = s.m_measureCount;
  summary.h = s.m_pulseCount / 2;
  const Parts& p = summary.parts;
  std::printf(
      "    M %d, N %d, K %d, pulse half width %d; the slowest step's Recompute in parts (%s, %d "
      "threads):\n    sampling %.1f, pulse %.1f, scatter %.1f, measurement %.1f ms\n",
      summary.m, summary.n, summary.k, summary.h, WidestPhaseKernel().name, all, p.sampling * 1e3,
      p.pulse * 1e3, p.scatter * 1e3, p.measurement * 1e3);
  return summary;
}

// Runs `work` in a child process and hands back its result and the child's peak memory (KiB);
// the parent starts no threads, so the child's pool of them starts afresh.
template <class Result>
bool InChild(const std::function<Result()>& work, Result& result, long& peakKib) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(pipeEnds[0]);
    const Result value = work();
    std::fflush(stdout);
    const bool written = write(pipeEnds[1], &value, sizeof value) == sizeof value;
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  const bool read = ::read(pipeEnds[0], &result, sizeof result) == sizeof result;
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peakKib = usage.ru_maxrss;
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* Within(bool within) {
  return within ? "yes" : "NO";
}

void PrintSummaryRow(const Fixture& fixture, const Summary& s, long peakKib) {
  const bool fast = s.worstStep <= kStepBound && s.worstSlice <= kStepBound;
  std::printf("%-17s %6d %6d %6d %-26s %s %s %-11s %s %s", fixture.name, s.m, s.n, s.k,
              s.slowestStep, Ms(s.ownStep).c_str(), Ms(s.worstStep).c_str(), s.worstStepPath,
              Ms(s.parts.scatter).c_str(), Ms(s.parts.measurement).c_str());
  if (fixture.scan) {
    std::printf(" %s %s %s", Ms(s.ownSlice).c_str(), Ms(s.worstSlice).c_str(),
                Ms(s.ownScan).c_str());
  } else {
    std::printf(" %8s %8s %8s", "-", "-", "-");
  }
  std::printf(" %7.1f  %-3s %-3s\n", peakKib / 1024.0, Within(fast),
              Within(peakKib <= kMemoryBound));
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options = {true, 3, 0.2};
    } else {
      std::fprintf(stderr,
                   "usage: limits_bench [--quick]\n  --quick: the program's own kernel at all "
                   "threads only, 3 runs a step\n");
      std::exit(2);
    }
  }
  return options;
}
}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  PrintMachine();
  std::printf(
      "Each state reached by its inputs in order, as tomoveil-sim applies them (seed 1); the sums\n"
      "on the automatic path with each kernel forced. Times in ms: first = the slowest step as\n"
      "applied, median = that step again from a replay of the steps before it; slice = median of\n"
      "the 50 ms idle slices of the scan, slowest = the longest slice, scan = the whole scan in\n"
      "slices; ran = what computed the step's sums (/ the scan's); load = 1-minute load "
      "average.\n");
  std::vector<Summary> summaries;
  std::vector<long> peaks;
  for (const Fixture* named : Fixtures()) {
    const Fixture& fixture = *named;
    std::printf("\n%s: %s%s\n", fixture.name, fixture.steps, fixture.scan ? " --scan" : "");
    int reached = 0;
    long peakKib = 0;
    Summary summary{};
    long timingPeakKib = 0;
    if (!InChild<int>([&] { return ReachOnce(fixture); }, reached, peakKib) ||
        !InChild<Summary>([&] { return RunFixture(fixture, options); }, summary, timingPeakKib)) {
      std::printf("%s: its process failed\n", fixture.name);
      return 1;
    }
    std::printf("    peak memory: %.1f MiB reaching the state once (%.1f MiB timing it)\n",
                peakKib / 1024.0, timingPeakKib / 1024.0);
    summaries.push_back(summary);
    peaks.push_back(peakKib);
  }

  const int all = SumThreads();
  std::printf(
      "\nSummary, ms, at %d threads on the program's own kernel unless named: step = median of "
      "the\n"
      "slowest step, worst = the largest such median of any kernel and thread count (which);\n"
      "scatter, measure = that step's UpdateScatter and UpdateMeasurement; slice = median slice,\n"
      "slowest = the longest slice anywhere, scan = the whole scan in slices; MiB = peak memory\n"
      "reaching the state once; within = every step and slice at most %.0f ms, and the memory at\n"
      "most %ld MiB. Load average now %.1f.\n",
      all, kStepBound * 1e3, kMemoryBound >> 10, LoadAverage());
  std::printf("%-17s %6s %6s %6s %-26s %8s %8s %-11s %8s %8s %8s %8s %8s %7s  %-7s\n", "state", "M",
              "N", "K", "slowest step", "step", "worst", "(which)", "scatter", "measure", "slice",
              "slowest", "scan", "MiB", "within");
  for (size_t i = 0; i < summaries.size(); ++i) {
    PrintSummaryRow(*Fixtures()[i], summaries[i], peaks[i]);
  }
  return 0;
}
