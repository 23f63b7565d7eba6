// The tool's JSON read as a stranger would: every curve found through its x array and count,
// every value with a unit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "io/json_reader.h"
#include "io/state_json.h"
#include "tests/sim/tool_run.h"
#include "version.h"

namespace {
using Type = JsonValue::Type;

// Indexes an object's members by name. The pointers lead into the object, which must outlive the
// map.
std::map<std::string, const JsonValue*> Members(const JsonValue& object) {
  std::map<std::string, const JsonValue*> members;
  for (const auto& [key, value] : object.members) members[key] = &value;
  return members;
}
}  // namespace

TEST(ToolJson, EveryCurveNamesItsAxisCountAndLayoutAndEveryValueItsUnit) {
  for (const char* args :
       {"--seed 1", "spreadOver=1 --seed 1", "octType=0 --scan --seed 1", "octType=0 --seed 1"}) {
    const ToolRun run = RunTool(std::string(args) + " --json -");
    ASSERT_EQ(run.status, 0) << args;
    // Kept in a named variable for the whole loop, since the maps below hold pointers into it.
    const JsonValue document = ParseJson(run.out, kStateJsonLimits);
    auto top = Members(document);
    EXPECT_EQ(top.at("version")->text, TOMOVEIL_VERSION);
    const auto units = Members(*top.at("units"));
    for (const auto& [key, value] : top) {
      if (key == "assignments") continue;  // texts NAME=VALUE, not quantities
      if (value->type == Type::kNumber || value->type == Type::kArray) {
        EXPECT_TRUE(units.count(key) && !units.at(key)->text.empty()) << key;
      }
    }
    const bool complete = top.at("measurementComplete")->boolean;
    // Only the scan that was armed but not run is incomplete.
    EXPECT_EQ(complete, std::string(args) != "octType=0 --seed 1") << args;
    for (const auto& [name, curve] : top.at("curves")->members) {
      auto info = Members(curve);
      const size_t length = top.at(name)->numbers.size();
      const size_t xLength = top.at(info.at("x")->text)->numbers.size();
      // Tests for a prefix, so the layout text may go on after that word.
      const bool interleaved = info.at("layout")->text.rfind("interleaved", 0) == 0;
      EXPECT_EQ(interleaved, name == "scatter") << name;
      if (info.count("count")) {
        // A curve's count is the name of another top-level member, not a number. For the default
        // scatter it leads to 1538: 3076 numbers, two for each of 1538 x values.
        const double count = top.at(info.at("count")->text)->number;
        EXPECT_EQ(length, (interleaved ? 2 : 1) * count) << args << " " << name;
        EXPECT_EQ(xLength, count) << args << " " << name;
      } else if (info.at("valid")->boolean) {
        // Without a count, a curve is held to the length of its x array only while it is marked
        // valid.
        EXPECT_EQ(xLength, length) << args << " " << name;
      }
      // The window is exempt, as its flag is not tied to the measurement being complete.
      if (info.count("valid") && name != "measureWindow") {
        EXPECT_EQ(info.at("valid")->boolean, complete) << name;
      }
    }
  }
}
