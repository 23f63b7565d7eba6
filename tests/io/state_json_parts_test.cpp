// The state's JSON a part at a time, as the page writes it between a user's moves: the same
// bytes as written whole, whatever the parts' size, and those of the state it was made from.
#include <gtest/gtest.h>

#include <sstream>

#include "io/assignment.h"
#include "io/state_json.h"
#include "tests/sim/test_simulation.h"

namespace {

std::string Whole(const TestSimulation& t, const RunRecord& record) {
  std::ostringstream out;
  WriteStateJson(out, t.sim, t.view, record);
  return out.str();
}

}  // namespace

TEST(StateJsonParts, GiveTheWholeFilesBytesFromTheStateTheyWereMadeFrom) {
  TestSimulation t;
  // Time-domain, so that one array (measureWindowAxis) is empty.
  RunRecord record;
  record.assignments = {"octType=0", "wavelength=900"};
  for (const std::string& a : record.assignments) ASSERT_EQ(ApplyAssignment(t.sim, t.view, a), "");
  const std::string whole = Whole(t, record);
  ASSERT_NE(whole.find("\"measureWindowAxis\":[]"), std::string::npos);
  for (const long numbers : {1L, 7L, 4096L, 1L << 30}) {
    SCOPED_TRACE(numbers);
    StateJsonParts parts(t.sim, t.view, record);
    // The state moves on while the parts are written; they keep the state they were made from.
    ASSERT_EQ(ApplyAssignment(t.sim, t.view, "wavelength=901"), "");
    std::string written;
    double progress = 0;
    int count = 0;
    for (bool complete = false; !complete; ++count) {
      const size_t before = written.size();
      complete = parts.Write(written, numbers);
      EXPECT_GT(written.size(), before);
      EXPECT_GE(parts.Progress(), progress);
      progress = parts.Progress();
    }
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(written, whole);
    if (numbers == 4096) {
      EXPECT_GT(count, 2);
    }
    ASSERT_EQ(ApplyAssignment(t.sim, t.view, "wavelength=900"), "");
  }
}
