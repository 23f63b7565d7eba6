// Times drags as a person makes them: a slider moved through distinct values, one recomputation
// per value, each step timed, so that nothing planned for one step serves the next unless the
// program keeps it on purpose. Every row runs in a process of its own pinned to its cores, so no
// row inherits another's plans, tables or warm caches. Beside each drag, the same final state
// recomputed again and again; then the tool's start-up as a whole process.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/assignments.h"
#include "bench/machine.h"
#include "bench/sum_path.h"
#include "bench/timing.h"
#include "sim/engine/chirp_dft.h"
#include "sim/engine/phase_kernels.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/threads.h"

namespace {

struct Drag {
  const char* name;
  const char* setup;    // tomoveil-sim assignments reaching the drag's start
  const char* control;  // the slider dragged
  int first;            // its first value; then one step at a time towards `last`
  int last;
};

const std::vector<Drag>& Drags() {
  static const std::vector<Drag> drags = {
      {"defaults, feature width 6 .. 45", "", "featureWidth", 6, 45},
      {"M 16000 N 9522, material depth 1999 .. 1960",
       "wavelength=500 bandwidth=400 materialDepth=2000", "materialDepth", 1999, 1960},
      {"M 16000 N 9522, wavelength 501 .. 540", "wavelength=500 bandwidth=400 materialDepth=2000",
       "wavelength", 501, 540},
      {"largest, span 799 .. 790", "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800",
       "ccdSpan", 799, 790},
      {"largest, wavelength 651 .. 660", "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800",
       "wavelength", 651, 660},
      // The detector's whole signal costs one more sum over the material, its mirror side none.
      {"largest, whole detector, wavelength 651 .. 660",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800 fullDetector=1 negativeDelays=1",
       "wavelength", 651, 660},
  };
  return drags;
}

// Keeps the first `cores` processors this process may use, and the sums to as many threads.
void PinTo(int cores) {
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  int kept = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < cores; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &chosen);
      ++kept;
    }
  }
  sched_setaffinity(0, sizeof chosen, &chosen);
  SetSumThreads(kept);
}

// One row: the drag's steps timed one by one, then its final state repeated.
void RunRow(const Drag& drag, const Path& path, int cores) {
  PinTo(cores);
  RecordingView view;
  Simulation sim(view);
  sim.ChooseSums(path.Choice());
  sim.SetMeasurementSeed(1);
  sim.Recompute();
  ApplyOrExit(sim, view, drag.setup);
  const int direction = drag.last >= drag.first ? 1 : -1;
  // The measurement's transform is chosen by its length alone, the same on every machine.
  const auto chirped = [&] {
    return ChirpPays(sim.m_spreadOver == 1 ? sim.m_spectrumCount : 4 * sim.m_spectrumCount);
  };
  std::vector<double> steps;
  int chirpSteps = 0;
  for (int value = drag.first;; value += direction) {
    const std::string step = std::string(drag.control) + "=" + std::to_string(value);
    steps.push_back(Seconds([&] { ApplyOrExit(sim, view, step); }));
    chirpSteps += chirped();
    if (value == drag.last) break;
  }
  const Timing repeated = Median([] {}, [&] { sim.Recompute(); }, 11, 1);
  double total = 0;
  for (double step : steps) total += step;
  // The steps whose measurement went through the chirp, the others through FFTW's own plan.
  const std::string measurement =
      chirpSteps == 0 ? "FFTW"
                      : "chirp " + std::to_string(chirpSteps) + "/" + std::to_string(steps.size());
  const std::string ran =
      path.kernel->name + std::string(", ") + WhatRan(path, sim, true) + ", " + measurement;
  std::printf("%-46s %-32s %5d %9.3f %9.3f %9.3f %9.3f\n", drag.name, ran.c_str(), SumThreads(),
              MedianOf(steps) * 1e3, total / steps.size() * 1e3,
              *std::max_element(steps.begin(), steps.end()) * 1e3, repeated.median * 1e3);
  std::fflush(stdout);
}

// Runs `work` in a child process and waits for it.
void InChild(const std::function<void()>& work) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    work();
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

// The tool's whole process from fork to exit, as a shell loop would start it.
double ToolRun(const std::vector<std::string>& arguments) {
  std::fflush(stdout);
  return Seconds([&] {
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      static const std::string tool = TOMOVEIL_SIM_PATH;
      argv.push_back(const_cast<char*>(tool.c_str()));
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  });
}

void PrintStartUp() {
  std::printf("\ntomoveil-sim start-up, whole process, median of 21 (ms)\n");
  const std::vector<std::pair<const char*, std::vector<std::string>>> runs = {
      {"--version", {"--version"}},
      {"defaults, summary", {"--seed", "1"}},
      {"defaults, --json to /dev/null", {"--seed", "1", "--json", "/dev/null"}},
  };
  for (const auto& [name, arguments] : runs) {
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) times.push_back(ToolRun(arguments));
    std::printf("  %-34s %8.2f\n", name, MedianOf(times) * 1e3);
  }
}

// 1, 2 and all of the processors, each count once.
std::vector<int> CoreCounts(int all) {
  std::vector<int> counts;
  for (int cores : {1, 2, all}) {
    if (cores <= all && std::find(counts.begin(), counts.end(), cores) == counts.end()) {
      counts.push_back(cores);
    }
  }
  return counts;
}

}  // namespace

// With an argument, only the drags whose name contains it, and no start-up.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  PrintMachine();
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  const int all = CPU_COUNT(&allowed);
  std::printf(
      "\nEach step a distinct value; times in ms: the median and mean step, the slowest, "
      "and the final state recomputed again (median); what ran: the kernel and the sums for the "
      "final state, the measurement's transform over the steps\n");
  std::printf("%-46s %-32s %5s %9s %9s %9s %9s\n", "drag", "kernel, sums, measurement", "cores",
              "median", "mean", "slowest", "repeated");
  for (const Drag& drag : Drags()) {
    if (std::string(drag.name).find(only) == std::string::npos) continue;
    for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
      const Path path{std::string("automatic ") + kernel->name, SumsPath::kAutomatic, kernel};
      for (int cores : CoreCounts(all)) InChild([&] { RunRow(drag, path, cores); });
    }
  }
  if (only.empty()) PrintStartUp();
  return 0;
}
