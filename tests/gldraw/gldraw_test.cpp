#include "graph/gl/gldraw.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdio>
#include <string>

#include "app/gldraw_log.h"

namespace {

// Prints each log record with its level and origin, so the dying child shows them on stderr.
class OriginLog : public wxLog {
 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
    std::fprintf(stderr, "[%s %s %s] %s\n", level == wxLOG_Debug ? "debug" : "other", info.filename,
                 info.func, static_cast<const char*>(msg.utf8_str()));
  }
};

struct BadCall {
  unsigned font, character;
  const char* message;
};

class FatalPathTest : public testing::TestWithParam<BadCall> {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(FatalPathTest, LogsAtDebugLevelAndExitsWithStatusOne) {
  const BadCall call = GetParam();
  EXPECT_EXIT(
      {
        wxLog::SetActiveTarget(new OriginLog);
        SetBitmapTextErrorHandler(LogBitmapTextError);
        glutBitmapCharacter(call.font, call.character);
      },
      testing::ExitedWithCode(1),
      std::string("\\[debug gldraw glutBitmapCharacter\\] ") + call.message);
}

// The program limits its log to the informational level; the call still ends it.
TEST_P(FatalPathTest, ExitsEvenWhenDebugMessagesAreOff) {
  const BadCall call = GetParam();
  EXPECT_EXIT(
      {
        wxLog::SetActiveTarget(new OriginLog);
        wxLog::SetLogLevel(wxLOG_Info);
        SetBitmapTextErrorHandler(LogBitmapTextError);
        glutBitmapCharacter(call.font, call.character);
      },
      testing::ExitedWithCode(1), "^$");
}

// No OpenGL context exists here: each call must stop before touching OpenGL.
INSTANTIATE_TEST_SUITE_P(
    BadHandlesAndCharacters, FatalPathTest,
    testing::Values(BadCall{0, 'A', "Unknown font in glutBitmapCharacter"},
                    BadCall{8, 'A', "Unknown font in glutBitmapCharacter"},
                    BadCall{0, 0, "Unknown font in glutBitmapCharacter"},
                    BadCall{Helvetica10, 0, "Unknown character in glutBitmapCharacter"},
                    BadCall{Helvetica10, 256, "Unknown character in glutBitmapCharacter"},
                    BadCall{Helvetica18, 0x2019, "Unknown character in glutBitmapCharacter"}),
    [](const testing::TestParamInfo<BadCall>& info) {
      return "Font" + std::to_string(info.param.font) + "Character" +
             std::to_string(info.param.character);
    });

}  // namespace
