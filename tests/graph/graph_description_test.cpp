#include "graph/graph_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graph/scene_notes.h"
#include "graph/scene_words.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

// A magnitude curve at x = 0, 1, 2, ... from its dB values (-inf for a zero sample).
struct DbCurve {
  explicit DbCurve(std::vector<double> db) {
    for (size_t i = 0; i < db.size(); ++i) {
      x.push_back(double(i));
      samples.push_back(std::isinf(db[i]) ? 0 : std::pow(10, db[i] / 10));
    }
  }
  GraphCurve Curve() const {
    return {{1, 1, 1}, true, int(x.size()), x.data(), samples.data(), kMagnitudeDb, "curve"};
  }
  std::vector<double> x, samples;
};

TEST(FindPeaks, CountsEachRunAboveTheFloorOnceAtItsTop) {
  const double inf = INFINITY;
  struct Case {
    const char* what;
    std::vector<double> db;
    int count;
    double first, last, strongest, at, floor;
  } cases[] = {
      {"three on a flat floor",
       {-60, -10, -60, -60, -5, -60, -60, -60, -20, -60, -60},
       3,
       1,
       8,
       -5,
       4,
       -60},
      {"a dip that stays above the margin is one peak",
       {-60, -20, -30, -15, -60, -60, -60},
       1,
       3,
       3,
       -15,
       3,
       -60},
      {"a run still open at the end counts", {-60, -60, -60, -60, -30, -25}, 1, 5, 5, -25, 5, -60},
      {"within the margin is no peak", {-60, -55, -60, -51, -60}, 0, 0, 0, -51, 3, -60},
      {"zeros are left out of the floor",
       {-inf, -inf, -inf, -40, -10, -40, -40},
       1,
       4,
       4,
       -10,
       4,
       -40},
      {"nothing but zeros", {-inf, -inf}, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DbCurve curve(c.db);
    const CurvePeaks peaks = FindPeaks(curve.Curve());
    EXPECT_EQ(peaks.count, c.count);
    if (c.count) {
      EXPECT_EQ(peaks.first, c.first);
      EXPECT_EQ(peaks.last, c.last);
    }
    EXPECT_NEAR(peaks.strongest, c.strongest, 1e-9);
    EXPECT_EQ(peaks.at, c.at);
    EXPECT_NEAR(peaks.floor, c.floor, 1e-9);
  }
}

struct Description : testing::Test {
  Description() {
    sim.SetMeasurementSeed(3);
    sim.Recompute();
  }
  std::string Of(GraphId graph, const GraphView& view = {}) {
    return GraphDescription(graph, sim, view);
  }
  RecordingView recording;
  Simulation sim{recording};
};

TEST_F(Description, SaysEachGraphsRangeCurvesAndReadouts) {
  const std::string pulse = Of(kPulseGraph);
  EXPECT_EQ(pulse.rfind("Pulse graph, depth -", 0), 0u) << pulse;
  EXPECT_NE(pulse.find("; pulse: peak level "), std::string::npos) << pulse;
  // The readouts, though not drawn.
  EXPECT_NE(pulse.find("; " + ToUtf8(Readouts(kPulseGraph, sim)[0]) + "."), std::string::npos)
      << pulse;
  const std::string spectra = Of(kSpectraGraph);
  for (const char* part : {"Spectra graph, frequency ", "intensity -60 to 40 dB",
                           "; pulse spectrum: strongest ", "; scatter spectrum: strongest ",
                           "; interference spectrum: strongest ", " THz", "CCD elements in use"}) {
    EXPECT_NE(spectra.find(part), std::string::npos) << part << " in " << spectra;
  }
  // The material's five features, 50 microns apart from the first at 10, each 0 dB over -60.
  const std::string scatter = Of(kScatterGraph);
  EXPECT_NE(scatter.find("; actual scatter: 5 peaks from 1"), std::string::npos) << scatter;
  EXPECT_NE(scatter.find("strongest 0 dB at "), std::string::npos) << scatter;
  EXPECT_NE(scatter.find("floor -60 dB"), std::string::npos) << scatter;
  EXPECT_NE(scatter.find("; measured scatter: "), std::string::npos) << scatter;
  EXPECT_EQ(scatter.back(), '.');
}

TEST_F(Description, FollowsTheViewAndTheSwitches) {
  GraphView zoomed{false, {-5e-6, 5e-6 + 1e-22, -0.05, 0.05}};
  EXPECT_EQ(Of(kPulseGraph, zoomed)
                .rfind("Pulse graph, depth -5 to 5 microns, level -0.05 to "
                       "0.05; ",
                       0),
            0u)
      << Of(kPulseGraph, zoomed);
  // A range that ends a residue away from zero reads 0 there.
  GraphView shifted{false, {1e-20, 3e-5, -100, 10}};
  EXPECT_EQ(Of(kScatterGraph, shifted).rfind("Scatter graph, depth 0 to 30 microns", 0), 0u)
      << Of(kScatterGraph, shifted);
  sim.SetShowMeasurement(0);
  EXPECT_NE(Of(kScatterGraph).find("; measured scatter hidden;"), std::string::npos)
      << Of(kScatterGraph);
}

// A reader whose language writes a decimal comma hears the numbers with it, the words' own
// punctuation untouched.
TEST_F(Description, WritesTheNumbersWithTheLanguagesDecimalSign) {
  SetSceneTranslator([](const char* english) {
    return std::string(english) == "decimal sign" ? "," : english;
  });
  GraphView zoomed{false, {-5e-6, 5e-6 + 1e-22, -0.05, 0.05}};
  const std::string pulse = Of(kPulseGraph, zoomed);
  SetSceneTranslator({});
  EXPECT_EQ(pulse.rfind("Pulse graph, depth -5 to 5 microns, level -0,05 to 0,05; ", 0), 0u)
      << pulse;
  EXPECT_EQ(pulse.back(), '.');
}

}  // namespace
