#include "graph/graphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

// The view comes first because members are built in order and the simulation takes a reference to
// it. No Recompute runs here, so each test starts from an undrawn state.
struct Fixture : testing::Test {
  RecordingView view;
  Simulation sim{view};
};

std::vector<std::string> XNumbers(GraphId graph, const PlotRange& range) {
  const GraphAxes axes = AxesOf(graph);
  std::vector<std::string> numbers;
  const double xmin = range.xmin * axes.xTimes / axes.xOver;
  const double xmax = range.xmax * axes.xTimes / axes.xOver;
  for (double t : AxisTicks(xmin, xmax)) numbers.push_back(TickText(t, TickStep(xmax - xmin)));
  return numbers;
}

using Graphs = Fixture;

TEST_F(Graphs, NoneIsDrawnBeforeTheFirstRecompute) {
  for (GraphId g : {kPulseGraph, kSpectraGraph, kScatterGraph}) EXPECT_FALSE(GraphDrawn(g, sim));
}

TEST_F(Graphs, DefaultPictureRangesAndNumbers) {
  sim.Recompute();
  for (GraphId g : {kPulseGraph, kSpectraGraph, kScatterGraph}) EXPECT_TRUE(GraphDrawn(g, sim));

  const PlotRange pulse = AutoRange(kPulseGraph, sim);
  EXPECT_EQ(pulse.xmin, sim.m_pulseAxis.front());
  EXPECT_EQ(pulse.xmax, sim.m_pulseAxis.back());
  EXPECT_EQ(pulse.ymin, -0.1);
  EXPECT_EQ(pulse.ymax, 0.1);
  EXPECT_EQ(XNumbers(kPulseGraph, pulse), (std::vector<std::string>{"-10", "0", "10"}));

  // The stored range is in rad/s; the numbers read in THz.
  const PlotRange spectra = AutoRange(kSpectraGraph, sim);
  EXPECT_EQ(spectra.xmin, sim.m_frequencyAxis.front());
  EXPECT_EQ(spectra.ymin, -60);
  EXPECT_EQ(spectra.ymax, 40);
  EXPECT_EQ(
      XNumbers(kSpectraGraph, spectra),
      (std::vector<std::string>{"380", "400", "420", "440", "460", "480", "500", "520", "540"}));

  const PlotRange scatter = AutoRange(kScatterGraph, sim);
  EXPECT_EQ(scatter.ymin, -100);
  EXPECT_EQ(scatter.ymax, 10);
  EXPECT_EQ(XNumbers(kScatterGraph, scatter), (std::vector<std::string>{"0", "100", "200"}));
}

TEST_F(Graphs, SpectraNumbersAreTerahertz) {
  const GraphAxes axes = AxesOf(kSpectraGraph);
  // 6.283185307179586e14 rad/s divided by 2 pi and 1e12 is 100 THz, and the upper end is 200. A
  // tick on the upper end is left out, so the numbers stop at 180.
  EXPECT_EQ(XNumbers(kSpectraGraph, {6.283185307179586e14, 1.2566370614359172e15, 0, 1}),
            (std::vector<std::string>{"100", "120", "140", "160", "180"}));
  EXPECT_STREQ(axes.title, "Spectra");
}

TEST_F(Graphs, ScatterRangeSpansBothDepthAxes) {
  sim.m_materialCount = 3;
  sim.m_materialAxis = {0, 1e-6, 2e-6};
  sim.m_measureCount = 2;
  sim.m_measureAxis = {0.5e-6, 1.5e-6};
  PlotRange r = AutoRange(kScatterGraph, sim);
  // A measurement from a reference inside the material still shows the material above it.
  EXPECT_EQ(r.xmin, 0);
  EXPECT_EQ(r.xmax, 2e-6);
  sim.m_measureAxis = {0.5e-6, 3e-6};
  r = AutoRange(kScatterGraph, sim);
  EXPECT_EQ(r.xmin, 0);
  EXPECT_EQ(r.xmax, 3e-6);
  // The mirror side reaches above the surface.
  sim.m_measureAxis = {-1.5e-6, 1.5e-6};
  r = AutoRange(kScatterGraph, sim);
  EXPECT_EQ(r.xmin, -1.5e-6);
  EXPECT_EQ(r.xmax, 2e-6);
  // Without measurement depths the material axis alone sets the range.
  sim.m_measureCount = 0;
  sim.m_measureAxis.clear();
  r = AutoRange(kScatterGraph, sim);
  EXPECT_EQ(r.xmin, 0);
  EXPECT_EQ(r.xmax, 2e-6);
}

TEST_F(Graphs, CurvesFollowSwitchesAndTheirOwnCounts) {
  sim.Recompute();
  sim.m_showMaterial = false;
  // A hidden curve keeps its place in the list with shown false, so the indices below hold
  // whatever the switches say.
  const std::vector<GraphCurve> spectra = GraphCurves(kSpectraGraph, sim);
  ASSERT_EQ(spectra.size(), 3u);
  EXPECT_TRUE(spectra[0].shown);
  EXPECT_FALSE(spectra[1].shown);
  EXPECT_TRUE(spectra[2].shown);
  // The curve points into the simulation's own array, so it must not be used after that array is
  // resized or destroyed.
  EXPECT_EQ(spectra[2].samples, sim.m_interferenceSpectrum.data());

  const std::vector<GraphCurve> scatter = GraphCurves(kScatterGraph, sim);
  ASSERT_EQ(scatter.size(), 2u);
  EXPECT_EQ(scatter[0].count, sim.m_materialCount);
  EXPECT_EQ(scatter[0].mode, kComplexDb);
  EXPECT_EQ(scatter[1].count, sim.m_measureCount);
  EXPECT_EQ(scatter[1].x, sim.m_measureAxis.data());
  // With equal counts, the checks above could not tell one curve's count from the other's.
  EXPECT_NE(sim.m_materialCount, sim.m_measureCount);
}

TEST_F(Graphs, CurvesNeverReachPastTheirArrays) {
  sim.m_materialCount = 4;
  sim.m_materialAxis = {0, 1, 2, 3};
  sim.m_scatter = {1, 0, 1, 0, 1, 0};  // three complex values only
  sim.m_measureCount = 4;
  sim.m_measureAxis = {0, 1, 2, 3};
  sim.m_measuredScatter = {1, 1};
  const std::vector<GraphCurve> scatter = GraphCurves(kScatterGraph, sim);
  // Six doubles make three complex samples, fewer than the four depths, so the count drops to 3.
  // The measured curve takes one double a sample, hence 2.
  EXPECT_EQ(scatter[0].count, 3);
  EXPECT_EQ(scatter[1].count, 2);
}

}  // namespace
