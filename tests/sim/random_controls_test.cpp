// Random sequences of control changes: every curve keeps its count's length and stays finite.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "sim/controls.h"
#include "tests/sim/test_simulation.h"

namespace {
// Ranges narrowed where the full ones would make single recomputations slow in a debug build;
// every control and link still takes part.
const std::map<std::string, std::pair<int, int>> kNarrowed = {{"materialDepth", {100, 600}},
                                                              {"wavelength", {900, 2000}},
                                                              {"ccdElements", {50, 300}},
                                                              {"imagingDepth", {100, 600}}};

const char* const kIndexTexts[] = {"1.4", "abc",  "",  " 2",    "0",     "-1",  "1e400",  "nan",
                                   "inf", "0.01", "3", "1.33x", "0x1p0", "0.5", "1e-300", "2.9"};

void ExpectConsistent(const Simulation& s) {
  ASSERT_TRUE(CurvesAsLongAsTheirCounts(s));
  if (s.m_materialCount > 0) {
    ASSERT_GE(s.m_measureCount, 1);
  }
  for (const std::vector<double>* curve :
       {&s.m_materialAxis, &s.m_measureAxis, &s.m_pulseAxis, &s.m_frequencyAxis, &s.m_pulse,
        &s.m_pulseSpectrum, &s.m_scatter, &s.m_scatterSpectrum, &s.m_interferenceSpectrum,
        &s.m_measuredScatter}) {
    for (double v : *curve) ASSERT_TRUE(std::isfinite(v));
  }
}
}  // namespace

TEST(RandomControls, KeepEveryCurveWholeAndFinite) {
  TestSimulation t;
  std::mt19937 random(2026);
  // The controls with integer values, and one more choice for the index text.
  std::vector<const Control*> controls;
  for (const Control& c : Controls()) {
    if (c.kind != ControlKind::kText) controls.push_back(&c);
  }
  for (int step = 0; step < 150; ++step) {
    const int choice = std::uniform_int_distribution<int>(0, int(controls.size()))(random);
    if (choice == int(controls.size())) {
      const char* text = kIndexTexts[random() % std::size(kIndexTexts)];
      t.sim.SetRefractiveIndex(text);
      SCOPED_TRACE(std::string("refractiveIndex=") + text);
    } else {
      const Control& c = *controls[choice];
      const auto narrowed = kNarrowed.find(c.name);
      const auto [low, high] =
          narrowed != kNarrowed.end() ? narrowed->second : std::make_pair(c.minimum, c.maximum);
      const int value = std::uniform_int_distribution<int>(low, high)(random);
      t.sim.SetControl(c, value);
      SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(value));
    }
    ExpectConsistent(t.sim);
    // Let a time-domain scan run partway now and then, as idle time would.
    if (step % 7 == 0) {
      int points = 0;
      t.sim.MeasureTdPoints([&] { return ++points <= 50; });
      ExpectConsistent(t.sim);
    }
  }
}
