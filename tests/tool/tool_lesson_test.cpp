// The shipped lessons run by the tool: each answers its question with what the readouts give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "io/json_reader.h"
#include "io/lesson.h"
#include "io/preset.h"
#include "io/state_json.h"
#include "tests/tool/tool_run.h"

namespace {

// The state's JSON of a tool run, or a failure.
JsonValue StateOf(const std::string& args) {
  const ToolRun run = RunTool(args + " --json -");
  EXPECT_EQ(run.status, 0) << args << ": " << run.err;
  return ParseJson(run.out, kStateJsonLimits);
}

double Member(const JsonValue& object, const std::string& key) {
  for (const JsonMember& m : object.members) {
    if (m.first == key) return m.second.number;
  }
  ADD_FAILURE() << "no key " << key;
  return NAN;
}

}  // namespace

// The answer is written as the readout line shows it; the state's number rounds to it.
TEST(ShippedLessons, AnswerTheirQuestionsWithTheReadouts) {
  for (const ShippedLesson& lesson : ShippedLessons()) {
    Preset preset;
    ASSERT_FALSE(ReadPreset(lesson.text, preset)) << lesson.name;
    ASSERT_TRUE(preset.lesson) << lesson.name;
    const LessonTexts& texts = *preset.lesson;
    ASSERT_NE(texts.answerKey, "") << lesson.name << " names no answer";
    const std::string& written = texts.answerValue;
    const size_t point = written.find('.');
    const int decimals = point == std::string::npos ? 0 : int(written.size() - point - 1);
    const double value = Member(StateOf(std::string("--from ") + lesson.name), texts.answerKey);
    EXPECT_LE(std::fabs(value - std::stod(written)), 0.5 * std::pow(10, -decimals) * 1.0001)
        << lesson.name << ": " << texts.answerKey << " is " << value << ", not " << written;
  }
}

// Every file of the folder is in the menu, as it is there: the file opened by its path gives
// the state the name gives.
TEST(ShippedLessons, AreTheFilesOfTheFolder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(TOMOVEIL_LESSONS_DIR)) {
    ASSERT_EQ(entry.path().extension(), kLessonExtension) << entry.path();
    files.insert(entry.path().stem());
  }
  std::set<std::string> shipped;
  for (const ShippedLesson& lesson : ShippedLessons()) shipped.insert(lesson.name);
  EXPECT_EQ(shipped, files);
  EXPECT_GE(shipped.size(), 8u);

  const std::string file = std::string(TOMOVEIL_LESSONS_DIR) + "/depth-range.tomoveil-lesson";
  EXPECT_EQ(RunTool("--from " + file + " --json -").out,
            RunTool("--from depth-range --json -").out);
}

TEST(ShippedLessons, AnUnknownNameIsRefusedWithTheNamesThereAre) {
  const ToolRun run = RunTool("--from axial-resolutoin --json -");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Has(run.err,
                  "axial-resolutoin: No such file or directory; nor is it a shipped "
                  "lesson (axial-resolution, depth-range, "))
      << run.err;
}
