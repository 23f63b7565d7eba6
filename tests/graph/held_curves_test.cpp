#include "graph/held_curves.h"

#include <gtest/gtest.h>

#include "graph/scene.h"
#include "graph/view_state.h"
#include "io/assignment.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

struct Compared {
  Compared() : sim(view) {
    sim.SetMeasurementSeed(1);
    sim.Recompute();
  }
  void Set(const char* assignment) { ASSERT_EQ(ApplyAssignment(sim, view, assignment), ""); }
  RecordingView view;
  Simulation sim;
};

// Held at the defaults and then the bandwidth moved (the span and elements following by their
// links): each graph draws the held curves first, dimmer, then the present ones as without.
TEST(HeldCurves, AreDrawnDimmerBeneathThePresentOnesAndNamedByWhatDiffers) {
  Compared c;
  const HeldCurves held = HoldCurves(c.sim);
  c.Set("bandwidth=50");
  // Without the legend, whose line for the held curves would lower the plots.
  SceneStyle style;
  GraphViews views{};
  const Scene plain = BuildScene(c.sim, views, 724, 753, style);
  style.held = &held;
  const Scene compared = BuildScene(c.sim, views, 724, 753, style);
  ASSERT_EQ(compared.graphs.size(), plain.graphs.size());
  for (size_t g = 0; g < plain.graphs.size(); ++g) {
    const std::vector<SceneCurve>& before = plain.graphs[g].curves;
    const std::vector<SceneCurve>& after = compared.graphs[g].curves;
    ASSERT_EQ(after.size(), 2 * before.size()) << g;
    for (size_t k = 0; k < before.size(); ++k) {
      const Rgb dim = Dimmed(before[k].colour, kScreenPalette.ground);
      EXPECT_EQ(after[k].colour.r, dim.r);
      EXPECT_EQ(after[k].colour.g, dim.g);
      EXPECT_EQ(after[k].colour.b, dim.b);
      const auto& present = after[before.size() + k].strips;
      ASSERT_EQ(present.size(), before[k].strips.size());
      for (size_t i = 0; i < present.size(); ++i) {
        ASSERT_EQ(present[i].size(), before[k].strips[i].size());
        for (size_t p = 0; p < present[i].size(); ++p) {
          EXPECT_EQ(present[i][p].x, before[k].strips[i][p].x);
          EXPECT_EQ(present[i][p].y, before[k].strips[i][p].y);
        }
      }
    }
  }
  EXPECT_EQ(HeldLegend(held, c.sim), u"held: Bandwidth (nm) 100");
  style.legend = true;
  const Scene legend = BuildScene(c.sim, views, 724, 753, style);
  bool named = false;
  for (const SceneText& t : legend.graphs[kScatterGraph].texts) {
    named = named || t.text == u"held: Bandwidth (nm) 100";
  }
  EXPECT_TRUE(named) << "the legend lacks the held curves";
}

// The legend names what a link does not set, three at most, and "held" alone for no change.
TEST(HeldCurves, LegendListsTheSettingsThatDiffer) {
  struct Case {
    std::vector<const char*> changes;
    std::u16string legend;
  };
  const Case cases[] = {
      {{}, u"held"},
      {{"showPulse=0"}, u"held"},
      {{"octType=0"}, u"held: OCT type Spectral"},
      {{"linkCcdSpan=0", "ccdSpan=300"},
       u"held: CCD frequency span (THz) 179, Link to pulse wavelength on"},
      {{"wavelength=800", "bandwidth=50", "noiseLevel=-40", "featureWidth=9"},
       u"held: Feature width (microns) 5, Wavelength (nm) 650, Bandwidth (nm) 100, \u2026"},
  };
  for (const Case& k : cases) {
    Compared c;
    const HeldCurves held = HoldCurves(c.sim);
    for (const char* change : k.changes) c.Set(change);
    EXPECT_EQ(HeldLegend(held, c.sim), k.legend) << (k.changes.empty() ? "" : k.changes[0]);
  }
}

}  // namespace
