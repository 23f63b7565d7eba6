// Times the live B-scan: every line of the image measured again after a change, as the window
// does it once the 1-D graphs are drawn. Each form of the sums forced in turn (every direct
// kernel this processor runs, the transform, the program's automatic choice) at 1, 2 and all
// threads; then the same in the window's slices, counting them. The goal is 256 lines at the
// defaults in 16 ms on 2 threads.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/assignments.h"
#include "bench/machine.h"
#include "bench/sum_path.h"
#include "bench/timing.h"
#include "sim/b_scan.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/threads.h"

namespace {
constexpr double kGoal = 16e-3;  // seconds, 2 threads, defaults

struct Row {
  const char* name;
  const char* setup;  // tomoveil-sim assignments after bScan=1
  bool goal;          // the goal's row
};

// The image after a change: the state recomputed (untimed, the 1-D graphs' part), then every line.
double WholeImage(Simulation& sim) {
  return Median([&] { sim.Recompute(); }, [&] { sim.RunBScanToEnd(); }, 40, 1.0).median;
}

// The same in the window's slices: the time from the change to the last slice, and the slices.
std::pair<double, int> InSlices(Simulation& sim) {
  int slices = 0;
  const double seconds = Median(
                             [&] {
                               sim.Recompute();
                               slices = 0;
                             },
                             [&] {
                               while (sim.BScanPending()) {
                                 MeasureBScanSlice(sim);
                                 ++slices;
                               }
                             },
                             20, 0.5)
                             .median;
  return {seconds, slices};
}

void RunRow(const Row& row) {
  const int all = SumThreads();
  std::printf("\n%s (%s)\n", row.name, *row.setup ? row.setup : "defaults");
  std::printf("%-16s %-10s %10s %10s %10s %14s %8s\n", "path", "ran", "1 thread", "2 threads",
              (std::to_string(all) + " threads").c_str(), "slices (2 th.)", "goal");
  for (const Path& path : Paths(true)) {
    RecordingView view;
    Simulation sim(view);
    sim.ChooseSums(path.Choice());
    sim.SetMeasurementSeed(1);
    sim.Recompute();
    ApplyOrExit(sim, view, std::string("bScan=1 ") + row.setup);
    double times[3];
    const int threads[3] = {1, 2, all};
    for (int i = 0; i < 3; ++i) {
      SetSumThreads(threads[i]);
      times[i] = WholeImage(sim);
    }
    SetSumThreads(2);
    const auto [sliced, slices] = InSlices(sim);
    SetSumThreads(0);
    std::printf("%-16s %-10s %10.2f %10.2f %10.2f %8.2f (%d) %8s\n", path.name.c_str(),
                WhatRan(path, sim, sim.m_octType == 1).c_str(), times[0] * 1e3, times[1] * 1e3,
                times[2] * 1e3, sliced * 1e3, slices,
                !row.goal           ? "-"
                : times[1] <= kGoal ? "met"
                                    : "missed");
  }
}
}  // namespace

int main() {
  PrintMachine();
  std::printf(
      "\nMedians in ms of every line of the B-scan measured after a change (the state's own\n"
      "recomputation untimed); slices = the same in the window's idle slices on 2 threads, and\n"
      "how many; goal: %.0f ms on 2 threads for 256 lines at the defaults.\n",
      kGoal * 1e3);
  const Row rows[] = {
      {"defaults, 256 lines", "", true},
      {"defaults, &Freq", "spreadOver=1", false},
      {"defaults, 512 lines", "lateralPositions=512", false},
      {"time domain, defaults", "octType=0", false},
      {"roll-off and dispersion", "elementFill=80 dispersion=2000", false},
      {"500 nm, 400 nm, 1000 um", "wavelength=500 bandwidth=400 materialDepth=1000", false},
  };
  for (const Row& row : rows) {
    RunRow(row);
  }
  return 0;
}
