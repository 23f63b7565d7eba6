// The B-scan beside the three graphs: the graphs as a picture of their columns alone would draw
// them, the image's grey levels from its dB values, and nothing of it while it is off.
#include "graph/b_scan_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graph/scene.h"
#include "sim/b_scan.h"
#include "sim/controls.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

struct BScanPanel : testing::Test {
  BScanPanel() {
    sim.SetMeasurementSeed(3);
    sim.Recompute();
  }
  Scene Build(int width, int height = 753) {
    GraphViews views;
    SceneStyle style;
    style.pixelColumns = true;
    return BuildScene(sim, views, width, height, style);
  }
  void ShowBScan() {
    sim.SetControl(*FindControl("bScan"), 1);
    sim.RunBScanToEnd();
  }
  RecordingView view;
  Simulation sim{view};
};

// Each graph's every point, text and clip edge where the narrower picture has it, in the wider
// picture's fractions.
TEST_F(BScanPanel, TheGraphsBesideItAreThoseOfAPictureOfTheirColumns) {
  const int width = 1000;
  const int columns = GraphsWidth(sim, width);
  ASSERT_EQ(columns, width);
  const Scene alone = Build(600);
  ShowBScan();
  ASSERT_EQ(GraphsWidth(sim, width), 600);
  const Scene beside = Build(width);
  ASSERT_EQ(beside.graphs.size(), alone.graphs.size() + 1);
  const double share = 0.6;
  for (size_t g = 0; g < alone.graphs.size(); ++g) {
    const SceneGraph& a = alone.graphs[g];
    const SceneGraph& b = beside.graphs[g];
    EXPECT_DOUBLE_EQ(b.clip.right, a.clip.right * share);
    ASSERT_EQ(a.texts.size(), b.texts.size());
    for (size_t t = 0; t < a.texts.size(); ++t) {
      EXPECT_EQ(a.texts[t].text, b.texts[t].text);
      EXPECT_NEAR(b.texts[t].x * width, a.texts[t].x * 600, 1e-9);
    }
    ASSERT_EQ(a.curves.size(), b.curves.size());
    for (size_t c = 0; c < a.curves.size(); ++c) {
      ASSERT_EQ(a.curves[c].strips.size(), b.curves[c].strips.size());
      for (size_t s = 0; s < a.curves[c].strips.size(); ++s) {
        const auto& pa = a.curves[c].strips[s];
        const auto& pb = b.curves[c].strips[s];
        ASSERT_EQ(pa.size(), pb.size());
        for (size_t i = 0; i < pa.size(); ++i) {
          EXPECT_NEAR(pb[i].x * width, pa[i].x * 600, 1e-9);
          EXPECT_EQ(pb[i].y, pa[i].y);
        }
      }
    }
  }
}

TEST_F(BScanPanel, TheImageShowsItsDbValuesInGreyLevels) {
  ShowBScan();
  const Scene scene = Build(724);
  const SceneGraph& panel = scene.graphs.back();
  ASSERT_EQ(panel.graph, kBScanGraph);
  ASSERT_EQ(panel.images.size(), 2u);
  const SceneImage& image = panel.images[0];
  const int depths = BScanDepths(sim);
  ASSERT_EQ(image.columns, sim.m_lateralPositions);
  ASSERT_EQ(image.rows, depths);
  const auto [black, white] = BScanLevels(sim);
  EXPECT_EQ(white - black, kBScanLevelSpan);
  // The top row is depth 0, the bottom one the deepest.
  for (int line : {0, 100, 255}) {
    for (int d : {0, depths / 2, depths - 1}) {
      const double db = sim.m_bScanImage[static_cast<size_t>(line) * depths + d];
      const double share = std::clamp((db - black) / (white - black), 0.0, 1.0);
      EXPECT_EQ(image.levels[static_cast<size_t>(depths - 1 - d) * image.columns + line],
                std::lround(share * 255))
          << "line " << line << " depth " << d;
    }
  }
  // The colour bar runs from black at the bottom to white at the top.
  EXPECT_EQ(panel.images[1].levels.front(), 0);
  EXPECT_EQ(panel.images[1].levels.back(), 255);
}

TEST_F(BScanPanel, IsNoPartOfThePictureWhileOff) {
  const Scene before = Build(724);
  ShowBScan();
  sim.SetControl(*FindControl("bScan"), 0);
  EXPECT_FALSE(BScanShown(sim));
  const Scene after = Build(724);
  ASSERT_EQ(after.graphs.size(), before.graphs.size());
  for (const SceneGraph& g : after.graphs) EXPECT_TRUE(g.images.empty());
  EXPECT_EQ(after.graphs.back().clip.right, before.graphs.back().clip.right);
}

}  // namespace
