// Two simulations side by side, as two windows, or a page's worker beside a second one, run
// them: a time-domain scan going on in one while the other is dragged through recomputations on
// sums of its own choosing. Each gives exactly what it gives alone, because the random sequence,
// the sums' form and their kernel belong to each simulation.
#include <gtest/gtest.h>

#include <vector>

#include "sim/engine/sums.h"
#include "tests/sim/test_simulation.h"

namespace {
constexpr int kSteps = 16;  // of 97 scan points each: the default scan's 1538 points and its end

// Every curve each side leaves after each of its steps.
using Record = std::vector<std::vector<double>>;

struct Scanning : TestSimulation {
  Scanning() : TestSimulation(5) { sim.SetOctType(0); }
  void Step(int, Record& out) {
    for (int i = 0; i < 97; ++i) sim.MeasureTdPoint();
    out.insert(out.end(), {sim.m_measuredScatter, sim.m_interferenceSpectrum});
  }
};

// On the narrowest direct kernel, where the program would take the widest and the transform.
struct Dragged : TestSimulation {
  Dragged() : TestSimulation(9) {
    sim.ChooseSums({SumsPath::kDirect, RunnablePhaseKernels().front()});
    sim.SetMaterialDepth(600);
  }
  void Step(int i, Record& out) {
    sim.SetFeatureWidth(6 + i);
    out.insert(out.end(), {sim.m_scatter, sim.m_scatterSpectrum, sim.m_interferenceSpectrum,
                           sim.m_measuredScatter});
  }
};

template <class Side>
Record Alone() {
  Side side;
  Record out;
  for (int i = 0; i < kSteps; ++i) side.Step(i, out);
  return out;
}
}  // namespace

TEST(SideBySide, EachSimulationGivesWhatItGivesAlone) {
  const Record scanAlone = Alone<Scanning>();
  const Record dragsAlone = Alone<Dragged>();
  Scanning scanning;
  Dragged dragged;
  Record scan;
  Record drags;
  for (int i = 0; i < kSteps; ++i) {
    scanning.Step(i, scan);
    dragged.Step(i, drags);
  }
  EXPECT_FALSE(scanning.view.scanActive);
  EXPECT_EQ(scan, scanAlone);
  EXPECT_EQ(drags, dragsAlone);
}
