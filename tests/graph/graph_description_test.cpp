#include "graph/graph_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graph/scene.h"
#include "graph/scene_notes.h"
#include "graph/scene_words.h"
#include "sim/number_text.h"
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
  SetSceneTranslator(
      [](const char* english) { return std::string(english) == "decimal sign" ? "," : english; });
  GraphView zoomed{false, {-5e-6, 5e-6 + 1e-22, -0.05, 0.05}};
  const std::string pulse = Of(kPulseGraph, zoomed);
  SetSceneTranslator({});
  EXPECT_EQ(pulse.rfind("Pulse graph, depth -5 to 5 microns, level -0,05 to 0,05; ", 0), 0u)
      << pulse;
  EXPECT_EQ(pulse.back(), '.');
}

TEST(NearestPeak, TakesThePeakNearestThePointerWithItsWidthAtMinus3Db) {
  const DbCurve curve({-60, -60, -6, 0, -6, -60, -60, -60, -3, -60});
  const double side = 3.0 / 57;  // where the second peak's flanks cross -6 dB
  const struct {
    double x;
    CurvePeak peak;
  } cases[] = {{1, {3, 0, 2.5, 3.5}},
               {4.9, {3, 0, 2.5, 3.5}},
               {6, {8, -3, 8 - side, 8 + side}},
               {20, {8, -3, 8 - side, 8 + side}}};
  for (const auto& c : cases) {
    const std::optional<CurvePeak> peak = NearestPeak(curve.Curve(), c.x);
    ASSERT_TRUE(peak) << c.x;
    EXPECT_EQ(peak->x, c.peak.x) << c.x;
    EXPECT_NEAR(peak->height, c.peak.height, 1e-9) << c.x;
    EXPECT_NEAR(peak->left, c.peak.left, 1e-9) << c.x;
    EXPECT_NEAR(peak->right, c.peak.right, 1e-9) << c.x;
  }
  EXPECT_FALSE(NearestPeak(DbCurve({-60, -60, -55, -60}).Curve(), 1)) << "no peak over the floor";
}

// Under the pointer: the curves' values there, and on the scatter graph the nearest feature's
// peak, which the scene marks and reads out.
TEST_F(Description, ReadsTheCurvesAndTheNearestPeakUnderThePointer) {
  const PointerReading scatter = ReadPointer(kScatterGraph, sim, 57e-6);
  ASSERT_TRUE(scatter.peak);
  // The measured peak of the feature the actual scatter has there, within two depth steps.
  const std::optional<CurvePeak> actual = NearestPeak(GraphCurves(kScatterGraph, sim)[0], 57e-6);
  ASSERT_TRUE(actual);
  EXPECT_NEAR(actual->x, 62.5e-6, 2.5e-6) << "in the feature from 60 to 65 microns";
  EXPECT_NEAR(scatter.peak->x, actual->x, 2 * sim.m_measureStep);
  EXPECT_GT(scatter.peak->right - scatter.peak->left, 1e-6);
  EXPECT_EQ(scatter.text.rfind("Actual and measured scatter at 57 microns; actual scatter: ", 0),
            0u)
      << scatter.text;
  for (const char* part : {" dB; measured scatter: ", " dB; nearest peak at ", " wide at -3 dB."}) {
    EXPECT_NE(scatter.text.find(part), std::string::npos) << part << " in " << scatter.text;
  }
  const PointerReading spectra = ReadPointer(kSpectraGraph, sim, sim.m_centreFrequency);
  EXPECT_FALSE(spectra.peak);
  EXPECT_NE(spectra.text.find(" THz; pulse spectrum: 0 dB; "), std::string::npos) << spectra.text;

  SceneStyle style;
  const GraphViews views{};
  GraphViews plain = views;
  const Scene without = BuildScene(sim, plain, 800, 600, style);
  style.pointerGraph = kScatterGraph;
  style.pointerAlong = 0.25;
  GraphViews pointed = views;
  const Scene with = BuildScene(sim, pointed, 800, 600, style);
  const PlotRange& range = pointed[kScatterGraph].range;
  EXPECT_EQ(with.pointerReading,
            ReadPointer(kScatterGraph, sim, range.xmin + 0.25 * (range.xmax - range.xmin)).text);
  EXPECT_TRUE(without.pointerReading.empty());
  // The line at the pointer, the bar over the peak's width and its tick: three segments more.
  EXPECT_EQ(with.graphs[2].segments.size(), without.graphs[2].segments.size() + 6);
  EXPECT_EQ(with.graphs[0].segments.size(), without.graphs[0].segments.size());
}

// Over wavelength the spectra are read at the wavelength the axis shows, in nm: the values there
// are the ones at its own frequency.
TEST_F(Description, ReadsTheSpectraAtTheWavelengthTheAxisShows) {
  const double wavelength = sim.m_wavelength * 1e-9;
  const std::string overFrequency = ReadPointer(kSpectraGraph, sim, sim.m_centreFrequency).text;
  const std::string overWavelength = ReadPointer(kSpectraGraph, sim, wavelength, true).text;
  const std::string centre = NumberText(sim.m_wavelength, 3);
  EXPECT_EQ(overWavelength.rfind("Spectra at " + centre + " nm; ", 0), 0u) << overWavelength;
  EXPECT_EQ(overWavelength.substr(overWavelength.find(';')),
            overFrequency.substr(overFrequency.find(';')));
  // Off the centre the two axes run opposite ways: a longer wavelength is a lower frequency.
  const double k = wavelength * sim.m_centreFrequency;
  EXPECT_EQ(
      ReadPointer(kSpectraGraph, sim, 1.1 * wavelength, true).text.substr(overWavelength.find(';')),
      ReadPointer(kSpectraGraph, sim, k / (1.1 * wavelength)).text.substr(overFrequency.find(';')));

  // The scene reads the pointer on the axis it draws.
  GraphViews views{};
  ShowOverWavelength(views[kSpectraGraph], sim, true);
  SceneStyle style;
  style.pointerGraph = kSpectraGraph;
  style.pointerAlong = 0.3;
  const Scene scene = BuildScene(sim, views, 800, 600, style);
  const PlotRange& range = views[kSpectraGraph].range;
  EXPECT_EQ(
      scene.pointerReading,
      ReadPointer(kSpectraGraph, sim, range.xmin + 0.3 * (range.xmax - range.xmin), true).text);
  EXPECT_NE(scene.pointerReading.find(" nm; "), std::string::npos) << scene.pointerReading;
}

}  // namespace
