// NAME=VALUE as every front end applies it: what it accepts, the words of what it refuses, and
// where a dropped slider stands.
#include "io/assignment.h"

#include <gtest/gtest.h>

#include "sim/translatable.h"
#include "tests/sim/test_simulation.h"

TEST(Assignment, RefusesWithTextThatNamesTheMistake) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"wavelenght=800", "unknown control 'wavelenght' (did you mean 'wavelength'?)"},
      {"m_wavelength=800", "unknown control 'm_wavelength' (did you mean 'wavelength'?)"},
      {"frobnicate=1", "unknown control 'frobnicate'"},
      {"featureWidth=0", "featureWidth takes a whole number from 1 to 100, not '0'"},
      {"featureWidth=5.5", "featureWidth takes a whole number from 1 to 100, not '5.5'"},
      {"featureWidth= 5", "featureWidth takes a whole number from 1 to 100, not ' 5'"},
      {"featureWidth=+5", "featureWidth takes a whole number from 1 to 100, not '+5'"},
      {"featureWidth=5 ", "featureWidth takes a whole number from 1 to 100, not '5 '"},
      {"featureWidth=", "featureWidth takes a whole number from 1 to 100, not ''"},
      {"octType=99999999999999999999",
       "octType takes a whole number from 0 to 1, not "
       "'99999999999999999999'"},
      {"noiseLevel=-101", "noiseLevel takes a whole number from -100 to 0, not '-101'"},
      {"refractiveIndex=abc", "refractive index 'abc' refused, not a number from 0.01 to 3"},
      {"refractiveIndex=4", "refractive index '4' refused, not a number from 0.01 to 3"},
      {"featureWidth", "expected NAME=VALUE, found 'featureWidth'"},
  };
  TestSimulation t;
  const int recomputes = t.sim.RecomputeCount();
  for (const auto& c : cases) EXPECT_EQ(ApplyAssignment(t.sim, t.view, c.text), c.error);
  EXPECT_EQ(t.sim.RecomputeCount(), recomputes) << "a refused assignment changed the state";
}

// In a translated front end the whole sentence is the catalogue's, the values in its order; a
// hand-edited translation with a "%s" too many keeps it rather than reading past the values.
TEST(Assignment, RefusesInTheWordsOfTheFrontEndsLanguage) {
  SetTranslator([](const char* english) -> std::string {
    const std::string text = english;
    if (text == "%s takes a whole number from %s to %s, not %s") return "%s: %s bis %s, nicht %s";
    if (text == "unknown control %s (did you mean %s?)") return "%s? %s? %s";
    return english;
  });
  TestSimulation t;
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "featureWidth=0"), "featureWidth: 1 bis 100, nicht '0'");
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "wavelenght=800"), "'wavelenght'? 'wavelength'? %s");
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "frobnicate=1"), "unknown control 'frobnicate'");
  SetTranslator(nullptr);
}

TEST(Assignment, SetsTheControlAsItsHandlerDoes) {
  TestSimulation t;
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "noiseLevel=-100"), "");
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "refractiveIndex=1,5"), "");
  EXPECT_EQ(t.sim.m_noiseLevel, -100);
  EXPECT_EQ(t.sim.m_refractiveIndex, 1.5);
  TestSimulation direct;
  direct.sim.SetNoiseLevel(-100);
  direct.sim.SetRefractiveIndex("1.5");
  EXPECT_EQ(t.sim.m_measuredScatter, direct.sim.m_measuredScatter);
}

// A linked slider stays where the user dropped it unless a link moves it: with the element link
// released, 301 elements store 300 and the slider shows 301, as the window's would.
TEST(Assignment, ALinkedSliderStandsWhereItWasDropped) {
  TestSimulation t;
  ASSERT_EQ(ApplyAssignment(t.sim, t.view, "linkCcdElements=0"), "");
  ASSERT_EQ(ApplyAssignment(t.sim, t.view, "ccdElements=301"), "");
  EXPECT_EQ(t.sim.m_ccdElements, 300);
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), 301);
  // Linked, the link puts it on the count in use.
  ASSERT_EQ(ApplyAssignment(t.sim, t.view, "linkCcdElements=1"), "");
  ASSERT_EQ(ApplyAssignment(t.sim, t.view, "ccdElements=301"), "");
  EXPECT_EQ(t.view.sliders.at(LinkedSlider::kCcdElements), t.sim.m_ccdElements);
}
