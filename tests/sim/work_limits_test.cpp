// The work one input may cause: the limits on the sample counts, what they hold and report, and
// one recomputation per change of input.
#include "sim/work_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "io/assignment.h"
#include "io/state_json.h"
#include "sim/controls.h"
#include "sim/link_rules.h"
#include "sim/translatable.h"
#include "tests/scenes/scenes.h"
#include "tests/sim/test_simulation.h"

namespace {

// The bound, and a held value shown and reported as it is held.
void ExpectWithinLimits(const TestSimulation& t) {
  const Simulation& s = t.sim;
  const double deepest = DeepestDepth(s.m_depthStep);
  ASSERT_LE(s.m_materialCount, kMostMaterialSamples);
  ASSERT_LE(s.m_measureCount, kMostMaterialSamples);
  if (s.m_octType == 1) {
    ASSERT_LE(s.m_spectrumCount, kMostCcdElements);
  }
  ASSERT_LE(s.m_materialDepth, deepest);
  ASSERT_LE(s.m_imagingDepth, deepest);
  const LimitsReached& held = s.m_limitsReached;
  if (held.materialDepth) {
    EXPECT_EQ(s.m_materialDepth, deepest);
    EXPECT_EQ(s.m_materialCount, kMostMaterialSamples);
    EXPECT_EQ(t.view.sliders.at(LinkedSlider::kMaterialDepth), RoundToSlider(deepest));
  }
  if (held.imagingDepth) {
    EXPECT_EQ(t.view.sliders.at(LinkedSlider::kImagingDepth), RoundToSlider(deepest));
  }
  if (held.ccdElements) {
    EXPECT_EQ(s.m_ccdElements, kMostCcdElements);
    EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), kMostCcdElements);
  }
  const bool any = held.materialDepth || held.imagingDepth || held.ccdElements || held.bandwidth;
  EXPECT_EQ(t.view.limitNote.empty(), !any) << t.view.limitNote;
}

struct LimitCase {
  const char* scene;  // of the shared catalogue
  int materialCount;
  int spectrumCount;
  int measureCount;
  const char* note;  // the status line's second field after the last step
};

// Without the limits the first scene takes seconds per step and the later ones minutes, hours
// or gigabytes; the first and the last two lie below the limits and are computed in full.
const LimitCase kLimitCases[] = {
    {"span 10 to 800 THz through the element link", 184615, 160000, 80000, ""},
    {"2000 nm, 10 nm, 2000 elements, then 400 nm", 187245, 47284, 23642,
     "Limit reached: material depth held at 93622 microns (187245 samples)"},
    {"2000 nm, 10 nm, 2000 elements, then 400 nm at 500 nm", 187245, 111454, 55727,
     "Limit reached: material depth held at 23406 microns (187245 samples), bandwidth held at "
     "226 nm"},
    {"index 0.01, 2000 elements, index 3", 187245, 36222, 18111,
     "Limit reached: material depth held at 10142 microns (187245 samples)"},
    {"index 0.01, span 10 THz, 2000 elements unlinked, index 3", 187245, 2000, 1000,
     "Limit reached: material depth held at 10142 microns (187245 samples)"},
    {"index 0.01, 2000 nm, 10 nm, 2000 elements, time domain, index 3", 187245, 6000, 187245,
     "Limit reached: material depth held at 31208 microns (187245 samples)"},
    {"span 10 to 800 THz, 2000 nm, index 1.2", 72000, 160000, 80000,
     "Limit reached: CCD elements held at 160000"},
    {"span 10 to 800 THz, index 1.2", 187245, 160000, 80000,
     "Limit reached: material depth held at 25356 microns (187245 samples), CCD elements held at "
     "160000"},
    {"span 10 THz, 2000 elements, imaging depth unlinked, index 3, time domain", 187245, 194,
     187245,
     "Limit reached: material depth held at 10142 microns (187245 samples), imaging depth held "
     "at 10142 microns"},
    // The model holds the angular band to the centre frequency over 2.1: 226 nm at 500 nm.
    {"500 nm, 400 nm, 2000 um", 16000, 9522, 4761, "Limit reached: bandwidth held at 226 nm"},
    {"defaults, &Length", 1538, 296, 148, ""},
};

class Limits : public testing::TestWithParam<LimitCase> {};

TEST_P(Limits, HoldEveryStepOfTheSequenceWithinTheBound) {
  const LimitCase& c = GetParam();
  TestSimulation t;
  for (const std::string& step : Steps(Scene(c.scene))) {
    ASSERT_EQ(ApplyAssignment(t.sim, t.view, step), "");
    SCOPED_TRACE(step);
    ExpectWithinLimits(t);
  }
  EXPECT_EQ(t.sim.m_materialCount, c.materialCount);
  EXPECT_EQ(t.sim.m_spectrumCount, c.spectrumCount);
  EXPECT_EQ(t.sim.m_measureCount, c.measureCount);
  EXPECT_EQ(t.view.limitNote, c.note);
  // A held state is a fixed point: computing it again changes nothing.
  const std::vector<double> scatter = t.sim.m_scatter;
  const double depth = t.sim.m_materialDepth;
  t.sim.Recompute();
  EXPECT_EQ(t.sim.m_materialDepth, depth);
  EXPECT_EQ(t.sim.m_scatter, scatter);
  EXPECT_EQ(t.view.limitNote, c.note);
  // A time-domain scan at the bound computes its points.
  if (t.sim.m_octType == 0) {
    int points = 0;
    t.sim.MeasureTdPoints([&] { return ++points <= 20; });
    EXPECT_EQ(t.sim.m_tdPoint, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Limits, testing::ValuesIn(kLimitCases));

TEST(Limits, TheNoteGoesOnceTheStateIsBackUnderTheBound) {
  TestSimulation t;
  for (const char* step : {"linkCcdSpan=0", "ccdSpan=10", "ccdElements=2000", "refractiveIndex=3"})
    ASSERT_EQ(ApplyAssignment(t.sim, t.view, step), "");
  ASSERT_TRUE(t.sim.m_limitsReached.materialDepth);
  // The held depth is what the state now holds: a smaller index does not bring back the old one.
  ASSERT_EQ(ApplyAssignment(t.sim, t.view, "refractiveIndex=1"), "");
  EXPECT_EQ(t.view.limitNote, "");
  EXPECT_NEAR(t.sim.m_materialDepth, 10142.44, 0.01);
  EXPECT_EQ(t.sim.m_materialCount, 62415);
}

// Random orders of link toggles, index texts and slider positions. A step is one of the short
// chains that set a deep material through the element link's reverse rule, one of the extremes
// that then push the counts up, or any control at any value.
std::vector<std::string> RandomSteps(unsigned seed, int count) {
  const char* const kChains[] = {"linkCcdSpan=0 ccdSpan=10 ccdElements=2000",
                                 "refractiveIndex=0.01 ccdElements=2000",
                                 "wavelength=2000 bandwidth=10 linkCcdElements=1 ccdElements=2000"};
  const char* const kExtremes[] = {
      "ccdSpan=10",        "ccdSpan=800",          "ccdElements=2000",
      "linkCcdSpan=0",     "linkCcdSpan=1",        "linkCcdElements=0",
      "linkCcdElements=1", "linkImagingDepth=0",   "linkImagingDepth=1",
      "refractiveIndex=3", "refractiveIndex=0.01", "refractiveIndex=1",
      "refractiveIndex=x", "wavelength=500",       "wavelength=2000",
      "bandwidth=10",      "bandwidth=400",        "octType=0",
      "octType=1",         "spreadOver=1"};
  // The controls with integer values; the index texts are among the extremes.
  std::vector<const Control*> controls;
  for (const Control& c : Controls()) {
    if (c.kind != ControlKind::kText) controls.push_back(&c);
  }
  std::mt19937 random(seed);
  std::vector<std::string> steps;
  for (int step = 0; step < count; ++step) {
    std::string chain;
    switch (random() % 3) {
      case 0:
        chain = kChains[random() % std::size(kChains)];
        break;
      case 1:
        chain = kExtremes[random() % std::size(kExtremes)];
        break;
      default:
        const Control& c = *controls[random() % controls.size()];
        const int value = std::uniform_int_distribution<int>(c.minimum, c.maximum)(random);
        chain = std::string(c.name) + "=" + std::to_string(value);
    }
    std::istringstream assignments(chain);
    for (std::string assignment; assignments >> assignment;) steps.push_back(assignment);
  }
  return steps;
}

// Every step of a random order is checked. The orders change with the controls table; enough
// of them reach each of the three limits whatever controls it holds.
TEST(Limits, NoSequenceOfInputsPassesTheBound) {
  int held[3] = {0, 0, 0};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    TestSimulation t;
    for (const std::string& assignment : RandomSteps(seed, 30)) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ": " + assignment);
      EXPECT_EQ(ApplyAssignment(t.sim, t.view, assignment).empty(),
                assignment != "refractiveIndex=x");
      ExpectWithinLimits(t);
      const LimitsReached& reached = t.sim.m_limitsReached;
      held[0] += reached.materialDepth;
      held[1] += reached.imagingDepth;
      held[2] += reached.ccdElements;
    }
  }
  EXPECT_GT(held[0], 0) << "no sequence held the material depth";
  EXPECT_GT(held[1], 0) << "no sequence held the imaging depth";
  EXPECT_GT(held[2], 0) << "no sequence held the element count";
}

// The state and what the view was told, byte for byte as the tool writes them.
std::string Written(const TestSimulation& t) {
  std::ostringstream json;
  WriteStateJson(json, t.sim, t.view, RunRecord());
  return json.str() + " scan " + std::to_string(t.view.scanActive) + " span " +
         std::to_string(t.view.spanEnabled);
}

// Steps applied together (the links on the way, one recomputation at the end) come out as the
// same steps applied one by one, on the chains to the limits and on random orders; a
// time-domain end state is also scanned, which reads what the last spectral state left.
TEST(ApplyTogether, ComesOutAsTheStepsOneByOneWithOneRecompute) {
  std::vector<std::vector<std::string>> orders;
  for (const NamedScene& scene : LimitScenes()) orders.push_back(Steps(scene));
  for (unsigned seed = 1; seed <= 12; ++seed) orders.push_back(RandomSteps(seed, 12));
  for (const std::vector<std::string>& steps : orders) {
    std::string trace;
    for (const std::string& step : steps) trace += step + " ";
    SCOPED_TRACE(trace);
    TestSimulation oneByOne, together;
    for (const std::string& step : steps) ApplyAssignment(oneByOne.sim, oneByOne.view, step);
    const int before = together.sim.RecomputeCount();
    together.sim.ApplyTogether([&] {
      for (const std::string& step : steps) ApplyAssignment(together.sim, together.view, step);
    });
    EXPECT_LE(together.sim.RecomputeCount() - before, 1);
    ASSERT_EQ(Written(together), Written(oneByOne));
    if (oneByOne.sim.m_octType == 0 && oneByOne.sim.m_measureCount < 20000) {
      oneByOne.sim.RunScanToEnd();
      together.sim.RunScanToEnd();
      EXPECT_EQ(Written(together), Written(oneByOne));
    }
  }
}

// Each control's handler with the value it holds, another value twice, and the first again:
// only changes recompute, and the display switches never do.
TEST(OneRecomputePerInput, ARepeatedValueRecomputesNothing) {
  TestSimulation t;
  // Released links leave every slider's value its own.
  for (const char* link : {"linkImagingDepth=0", "linkCcdElements=0", "linkCcdSpan=0"})
    ASSERT_EQ(ApplyAssignment(t.sim, t.view, link), "");
  for (const Control& c : Controls()) {
    if (c.kind == ControlKind::kText) continue;  // the index, after the loop
    SCOPED_TRACE(c.name);
    const int held = ControlPosition(c, t.sim);
    const int other = c.maximum - c.minimum == 1 ? 1 - held
                      : held + 2 <= c.maximum    ? held + 2
                                                 : held - 2;
    // A field such as the linked span holds an unrounded value until its slider sets it.
    t.sim.SetControl(c, held);
    int expected = t.sim.RecomputeCount();
    int last = held;
    for (const int value : {held, other, other, held}) {
      t.sim.SetControl(c, value);
      expected += value != last && !c.display;
      last = value;
      EXPECT_EQ(t.sim.RecomputeCount(), expected) << value;
    }
  }
  const int count = t.sim.RecomputeCount();
  EXPECT_TRUE(t.sim.SetRefractiveIndex("1.0"));
  EXPECT_EQ(t.sim.RecomputeCount(), count) << "the index already in use";
  EXPECT_TRUE(t.sim.SetRefractiveIndex("1.5"));
  EXPECT_EQ(t.sim.RecomputeCount(), count + 1);
}

// The reverse element link writes the slider back (182 stores a depth whose forward count is 180).
// Linked, only the depth is an input: a position that sets the same depth again recomputes
// nothing, and the slider is still put back on the count in use.
TEST(OneRecomputePerInput, TheElementLinkStillWritesItsSliderBack) {
  TestSimulation t;
  t.sim.SetCcdElements(182);
  ASSERT_EQ(t.sim.m_ccdElements, 180);
  const int count = t.sim.RecomputeCount();
  const struct {
    int position;
    int recomputes;                            // since the first 182
  } steps[] = {{182, 0}, {180, 1}, {181, 1}};  // 180 stores the depth of 180 elements
  for (const auto& step : steps) {
    t.view.sliders.erase(LinkedSlider::kCcdElements);
    t.sim.SetCcdElements(step.position);
    EXPECT_EQ(t.sim.RecomputeCount(), count + step.recomputes) << step.position;
    EXPECT_EQ(t.sim.m_ccdElements, 180) << step.position;
    EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), 180) << step.position;
  }
}

// GTK's second event for one key step must not restart a time-domain scan.
TEST(OneRecomputePerInput, ARepeatedValueLeavesAScanRunning) {
  TestSimulation t;
  t.sim.SetOctType(0);
  t.sim.SetNoiseLevel(-50);
  int points = 0;
  t.sim.MeasureTdPoints([&] { return ++points <= 30; });
  t.sim.SetNoiseLevel(-50);
  EXPECT_EQ(t.sim.m_tdPoint, 30);
  EXPECT_TRUE(t.view.scanActive);
  t.sim.SetNoiseLevel(-40);
  EXPECT_EQ(t.sim.m_tdPoint, 0) << "a new value restarts it";
}

}  // namespace

// The note a window shows goes out in its language: every piece of it through the translator
// the front end sets, numbers filled into the translated wording.
TEST(LimitNoteWords, TakeTheFrontEndsTranslation) {
  const Translator german = [](const char* english) -> std::string {
    const std::string text = english;
    if (text == "Limit reached: ") return "Grenze erreicht: ";
    if (text == ", ") return " / ";
    if (text == "imaging depth held at %.0f microns") return "Bildtiefe auf %.0f µm gehalten";
    if (text == "CCD elements held at %d") return "CCD-Elemente auf %d gehalten";
    return "[" + text + "]";
  };
  LimitsReached reached;
  reached.imagingDepth = reached.ccdElements = true;
  const std::string note = LimitNote(reached, 1000, 2500.4, 160000, 300, german);
  EXPECT_EQ(note,
            "Grenze erreicht: Bildtiefe auf 2500 µm gehalten / CCD-Elemente auf 160000 gehalten");
  EXPECT_EQ(LimitNote(reached, 1000, 2500.4, 160000, 300),
            "Limit reached: imaging depth held at 2500 microns, CCD elements held at 160000");

  // The core hands its view the English note, which saved settings keep, whatever language the
  // front end shows.
  SetTranslator(german);
  TestSimulation t;
  for (const char* step :
       {"linkCcdSpan=0", "ccdSpan=10", "ccdElements=2000", "refractiveIndex=3"}) {
    ASSERT_EQ(ApplyAssignment(t.sim, t.view, step), "");
  }
  SetTranslator(nullptr);
  EXPECT_EQ(t.view.limitNote.rfind("Limit reached: ", 0), 0u) << t.view.limitNote;
}
