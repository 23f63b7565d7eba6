// A control added to the table reaches the tool's help, NAME=VALUE, the state's JSON, the page's
// panel and the recomputation with no other edit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "io/assignment.h"
#include "io/controls_help.h"
#include "io/controls_json.h"
#include "io/json_reader.h"
#include "io/state_json.h"
#include "tests/io/scratch_table.h"
#include "tests/sim/test_simulation.h"

namespace {
JsonValue StateJson(const TestSimulation& t) {
  std::ostringstream out;
  WriteStateJson(out, t.sim, t.view, RunRecord{});
  return ParseJson(out.str(), kStateJsonLimits);
}

const JsonValue* Member(const JsonValue& object, const std::string& name) {
  for (const auto& [key, value] : object.members) {
    if (key == name) return &value;
  }
  return nullptr;
}
}  // namespace

TEST(NewControl, TheToolsHelpListsItOnItsPageAndGroup) {
  const ScratchControls scratch(TableWithEffects());
  const std::string help = ControlsHelpText();
  const size_t place = help.find("Page Effects, group Scatterers:\n");
  ASSERT_NE(place, std::string::npos) << help;
  const size_t usage = help.find("spacingAgain=3..60", place);
  ASSERT_NE(usage, std::string::npos) << help;
  EXPECT_NE(help.find("\"Spacing again:\" slider", usage), std::string::npos) << help;
  EXPECT_NE(help.find("pulseAgain=0|1"), std::string::npos) << help;
}

TEST(NewControl, AnAssignmentSetsItsFieldWithinItsRangeAndRecomputesOnlyForAnInput) {
  const ScratchControls scratch(TableWithEffects());
  TestSimulation t;
  const int before = t.sim.RecomputeCount();
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "spacingAgain=20"), "");
  EXPECT_EQ(t.sim.m_featureSpacing, 20);
  EXPECT_EQ(t.sim.RecomputeCount(), before + 1);
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "spacingAgain=61"),
            "spacingAgain takes a whole number from 3 to 60, not '61'");
  EXPECT_EQ(t.sim.m_featureSpacing, 20);

  // A display switch repaints and recomputes nothing.
  const int repaints = t.view.repaints;
  EXPECT_EQ(ApplyAssignment(t.sim, t.view, "pulseAgain=0"), "");
  EXPECT_FALSE(t.sim.m_showPulse);
  EXPECT_EQ(t.view.repaints, repaints + 1);
  EXPECT_EQ(t.sim.RecomputeCount(), before + 1);

  t.sim.RestoreDefaults();
  EXPECT_EQ(t.sim.m_featureSpacing, 10);
  EXPECT_TRUE(t.sim.m_showPulse);
}

TEST(NewControl, TheStatesJsonWritesItLastWithItsUnitAndLeavesTheRestAsItWas) {
  TestSimulation plain;
  const JsonValue without = StateJson(plain);
  const ScratchControls scratch(TableWithEffects());
  TestSimulation t;
  ApplyAssignment(t.sim, t.view, "spacingAgain=20");
  const JsonValue with = StateJson(t);

  ASSERT_EQ(with.members.size(), without.members.size() + 2);
  for (size_t i = 0; i < without.members.size(); ++i) {
    EXPECT_EQ(with.members[i].first, without.members[i].first);
  }
  EXPECT_EQ(with.members[without.members.size()].first, "spacingAgain");
  EXPECT_EQ(Member(with, "spacingAgain")->number, 20);
  EXPECT_EQ(Member(with, "featureSpacing")->number, 20);
  EXPECT_EQ(Member(with, "pulseAgain")->type, JsonValue::Type::kBoolean);
  const JsonValue& units = *Member(with, "units");
  EXPECT_EQ(Member(units, "spacingAgain")->text, "feature widths");
  EXPECT_EQ(Member(units, "pulseAgain"), nullptr);
}

TEST(NewControl, ThePagesPanelHasItOnItsPage) {
  const ScratchControls scratch(TableWithEffects());
  const JsonValue controls = ParseJson(ControlsJson(), kStateJsonLimits);
  ASSERT_GE(controls.members.size(), 2u);
  const auto& [name, slider] = controls.members[controls.members.size() - 2];
  EXPECT_EQ(name, "spacingAgain");
  EXPECT_EQ(Member(slider, "kind")->text, "slider");
  EXPECT_EQ(Member(slider, "page")->text, "Effects");
  EXPECT_EQ(Member(slider, "group")->text, "Scatterers");
  EXPECT_EQ(Member(slider, "maximum")->number, 60);
  EXPECT_EQ(controls.members.back().first, "pulseAgain");
}
