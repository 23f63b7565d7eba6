/*
 * Moves one control at a time on a default simulation and checks how the change travels along the
 * links between bandwidth, span, element count, material depth and imaging depth. The simulation's
 * fields hold the exact linked values, while the recording view holds the rounded slider
 * positions, so many tests check both. The rules are also called directly, without a simulation,
 * to pin down their rounding. Exact comparison of doubles is deliberate here, since a tiny change
 * in a depth can move the element count by two.
 */
#include <gtest/gtest.h>

#include "sim/link_rules.h"
#include "tests/sim/test_simulation.h"

// 182 elements over 178.57 THz give 182 x 3e8 / (2 x 178.57e12) = 152.88 microns, held as a double
// a little too small. Taken back through the forward rule this falls just short of 182, and the
// even number below is 180.
TEST(Links, ElementSliderSetsTheDepthAndTheForwardRuleRoundsDown) {
  TestSimulation t;
  t.sim.SetCcdElements(182);
  EXPECT_EQ(t.sim.m_materialDepth, 152.87999999999994);
  EXPECT_EQ(t.sim.m_ccdElements, 180);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kMaterialDepth), 153);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), 180);
  // The imaging depth follows the new material depth through its own link.
  EXPECT_EQ(t.sim.m_imagingDepth, 152.87999999999994);
}

// The reverse and forward element rules do not quite undo each other: the quotient comes out
// just below the even count before the floor.
TEST(LinkRules, ElementLinkEndsTwoBelowAtSomePositions) {
  const double span = 178.57142857142864;
  int below = 0;
  for (int position = 50; position <= 2000; ++position) {
    // Integer division drops the odd unit, so 51 becomes 50.
    const int even = position / 2 * 2;
    const int linked = LinkedCcdElements(span, LinkedMaterialDepth(even, span, 1), 3e8);
    EXPECT_TRUE(linked == even || linked == even - 2) << position;
    below += linked == even - 2;
  }
  // The count depends on how each product and quotient rounds, so even an algebraically equal
  // rewrite of either rule may change it.
  EXPECT_EQ(below, 142);
}

TEST(LinkRules, RoundingAndTheFewestElements) {
  // Halves go up rather than away from zero, which is why -59.5 gives -59 and not -60.
  EXPECT_EQ(RoundToSlider(178.5), 179);
  EXPECT_EQ(RoundToSlider(152.49999), 152);
  EXPECT_EQ(RoundToSlider(-59.5), -59);
  // 100e12 x 2 x 1.875e-6 / 3e8 = 1.25, whose even number below is 0, so the minimum of 2 applies.
  // Ten times the span gives 12.5 and hence 12.
  EXPECT_EQ(LinkedCcdElements(1.875, 100, 3e8), 2);  // the rule itself gives 0
  EXPECT_EQ(LinkedCcdElements(1.875, 1000, 3e8), 12);
}

// The span is used only when spanLinked is false, and a depth of 0 means that the depth is not
// checked.
struct ElementCase {
  bool spanLinked;
  int span;
  int position;
  int elements;
  double depth;
};

class ElementSlider : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementSlider, StoresAnEvenCountAndLinksTheDepth) {
  const ElementCase& c = GetParam();
  TestSimulation t;
  // The span has to be in place before the elements are set, because the depth is derived from
  // both.
  if (!c.spanLinked) {
    t.sim.SetLinkCcdSpan(0);
    t.sim.SetCcdSpan(c.span);
  }
  t.sim.SetCcdElements(c.position);
  EXPECT_EQ(t.sim.m_ccdElements, c.elements);
  if (c.depth > 0) {
    EXPECT_EQ(t.sim.m_materialDepth, c.depth);
  }
}

// Position 183 loses its odd unit first and then the round trip through the depth takes two more:
// 183, 182, 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementSlider,
    testing::Values(ElementCase{false, 11, 76, 74, 0},                 // span 11 THz ends 2 below
                    ElementCase{true, 0, 50, 50, 41.999999999999986},  // depth below its slider
                    ElementCase{true, 0, 183, 180, 152.87999999999994}));

// With the element link off the depth stays at its default and there is no round trip, so only the
// odd unit is lost.
TEST(Links, OddElementPositionStoresTheEvenNumberBelow) {
  TestSimulation t;
  t.sim.SetLinkCcdElements(0);
  t.sim.SetCcdElements(77);
  EXPECT_EQ(t.sim.m_ccdElements, 76);
  EXPECT_EQ(t.sim.m_spectrumCount, 76);
  EXPECT_EQ(t.sim.m_materialDepth, 250);
}

TEST(Links, DepthBelowItsSliderIsKeptAndUsed) {
  TestSimulation t;
  t.sim.SetCcdElements(50);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kMaterialDepth), 42);
  EXPECT_EQ(t.sim.m_materialCount, 258);  // floor(41.999999999999986e-6 / 1.625e-7 + 0.5)
}

TEST(Links, SpanLinkOffEnablesTheSliderAndKeepsTheLinkedSpan) {
  TestSimulation t;
  t.sim.SetLinkCcdSpan(0);
  EXPECT_TRUE(t.view.spanEnabled);
  EXPECT_EQ(t.sim.m_ccdSpan, 178.57142857142864);
  // While unlinked, the span ignores the bandwidth. Linking it again applies the bandwidth of 50
  // nm set meanwhile, which gives about 88.9 THz.
  t.sim.SetBandwidth(50);
  EXPECT_EQ(t.sim.m_ccdSpan, 178.57142857142864);
  t.sim.SetLinkCcdSpan(1);
  EXPECT_FALSE(t.view.spanEnabled);
  EXPECT_NE(t.sim.m_ccdSpan, 178.57142857142864);
}

TEST(Links, TogglingALinkOnAppliesItAtOnce) {
  TestSimulation t;
  t.sim.SetLinkImagingDepth(0);
  t.sim.SetMaterialDepth(400);
  EXPECT_EQ(t.sim.m_imagingDepth, 250);
  t.sim.SetLinkImagingDepth(1);
  EXPECT_EQ(t.sim.m_imagingDepth, 400);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kImagingDepth), 400);
}

TEST(Links, ImagingDepthMovesTheMaterialDepthEvenInSpectralMode) {
  TestSimulation t;
  t.sim.SetImagingDepth(500);
  EXPECT_EQ(t.sim.m_materialDepth, 500);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kMaterialDepth), 500);
  // ... and the element count follows the material depth.
  EXPECT_EQ(t.sim.m_ccdElements, 594);
}

TEST(Links, BandwidthChainsToSpanAndElements) {
  TestSimulation t;
  t.sim.SetBandwidth(200);
  // (1/550 - 1/750) nm^-1 x 2 pi c x 2.5 = 363.6 THz; 363.6 THz x 2 x 250 microns / c = 606.
  EXPECT_NEAR(t.sim.m_ccdSpan, 363.6, 0.05);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdSpan), 364);
  EXPECT_EQ(t.sim.m_ccdElements, 606);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), 606);
}

TEST(Links, DisplaySwitchesOnlyRepaint) {
  TestSimulation t;
  // These are copies; references would compare each curve with itself at the end.
  const std::vector<double> scatter = t.sim.m_scatter;
  const std::vector<double> measured = t.sim.m_measuredScatter;
  const int repaints = t.view.repaints;
  t.sim.SetShowPulse(0);
  t.sim.SetShowMaterial(0);
  t.sim.SetShowMeasurement(0);
  EXPECT_FALSE(t.sim.m_showPulse || t.sim.m_showMaterial || t.sim.m_showMeasurement);
  EXPECT_EQ(t.view.repaints, repaints + 3);
  // A recomputation would have drawn new noise under another seed.
  t.sim.SetMeasurementSeed(99);
  t.sim.SetShowPulse(1);
  EXPECT_EQ(t.sim.m_scatter, scatter);
  EXPECT_EQ(t.sim.m_measuredScatter, measured);
}

TEST(Links, RefusedRefractiveIndexChangesNothing) {
  TestSimulation t;
  const std::vector<double> measured = t.sim.m_measuredScatter;
  // A new seed alone changes no curve, but any recomputation after it would, so the unchanged
  // measurement shows that the refused text caused none.
  t.sim.SetMeasurementSeed(99);
  EXPECT_FALSE(t.sim.SetRefractiveIndex("1.4x"));
  EXPECT_EQ(t.sim.m_refractiveIndex, 1.0);
  EXPECT_EQ(t.sim.m_measuredScatter, measured);
  EXPECT_TRUE(t.sim.SetRefractiveIndex(" 1.4"));
  EXPECT_EQ(t.sim.m_refractiveIndex, 1.4);
  EXPECT_EQ(t.sim.m_lightSpeed, 3e8 / 1.4);
}
