// Lessons read from text in memory: their settings as a preset's, their texts beside them.
#include "io/lesson.h"

#include <gtest/gtest.h>

#include "io/preset.h"

TEST(Lesson, ReadsItsTextsBesideItsSettings) {
  Preset preset;
  ASSERT_FALSE(
      ReadPreset("# a teacher's lesson\n"
                 "lesson.title=Bandwidth\n"
                 "lesson.title.de=Bandbreite\n"
                 "lesson.task = Move it = slowly\n"
                 "lesson.watch=The peaks.\n"
                 "bandwidth=50\n"
                 "lesson.question=How wide?\n"
                 "lesson.question.pt_BR=Qual largura?\n"
                 "lesson.answer=axialResolution  8.532\n",
                 preset));
  ASSERT_TRUE(preset.lesson);
  const LessonTexts& texts = *preset.lesson;
  EXPECT_EQ(texts.title.text, "Bandwidth");
  EXPECT_EQ(texts.task.text, "Move it = slowly");
  EXPECT_EQ(texts.answerKey, "axialResolution");
  EXPECT_EQ(texts.answerValue, "8.532");
  ASSERT_EQ(preset.assignments.size(), 1u);
  EXPECT_EQ(preset.assignments[0].line, 6);

  // The file's own translation for the language or its region, else the catalogue's.
  ASSERT_TRUE(WrittenText(texts.title, "de_AT"));
  EXPECT_EQ(*WrittenText(texts.title, "de_AT"), "Bandbreite");
  EXPECT_EQ(*WrittenText(texts.question, "pt_BR"), "Qual largura?");
  EXPECT_FALSE(WrittenText(texts.question, "pt_PT"));
  EXPECT_FALSE(WrittenText(texts.watch, "de"));
}

TEST(Lesson, AtTheDefaultsNeedsNoSettings) {
  Preset preset;
  ASSERT_FALSE(
      ReadPreset("lesson.title=T\nlesson.task=D\nlesson.watch=W\nlesson.question=Q\n", preset));
  EXPECT_TRUE(preset.assignments.empty());
  ASSERT_TRUE(preset.lesson);
  EXPECT_EQ(preset.lesson->answerKey, "");
}

TEST(Lesson, RefusesAMistakeOnItsLine) {
  const std::string texts =
      "lesson.title=T\nlesson.task=D\nlesson.watch=W\nlesson.question=Q\n";  // lines 1-4
  const struct {
    std::string text;
    PresetError error;
  } cases[] = {
      {texts + "lesson.titel=X",
       {5,
        "unknown lesson line 'lesson.titel' (did you mean 'lesson.title'?); a lesson has "
        "lesson.title, lesson.task, lesson.watch, lesson.question, lesson.answer"}},
      {texts + "lesson.title=Again", {5, "lesson.title is given twice"}},
      {texts + "lesson.watch.fr=A\nlesson.watch.fr=B", {6, "lesson.watch.fr is given twice"}},
      {texts + "lesson.task.German=X",
       {5, "'German' is not a language name such as de, fr or pt_BR"}},
      {texts + "lesson.task.pt_br=X",
       {5, "'pt_br' is not a language name such as de, fr or pt_BR"}},
      {texts + "lesson.watch.de=", {5, "lesson.watch.de is empty"}},
      {texts + "lesson.answer=axialResolution",
       {5,
        "lesson.answer takes a readout and its value, as in 'axialResolution 4.26', not "
        "'axialResolution'"}},
      {texts + "lesson.answer=axialResolution about 4",
       {5,
        "lesson.answer takes a readout and its value, as in 'axialResolution 4.26', not "
        "'axialResolution about 4'"}},
      {texts + "lesson.answer=axialResolutoin 4.26",
       {5, "unknown readout 'axialResolutoin' (did you mean 'axialResolution'?)"}},
      {texts + "lesson.answer=bandwidth 100",
       {5, "unknown readout 'bandwidth' (did you mean 'bandwidthInUse'?)"}},
      {texts + "lesson.answer=measuredDepth 1\nlesson.answer=measuredDepth 2",
       {6, "lesson.answer is given twice"}},
      {"lesson.title=T\nlesson.task=D\n\nlesson.question=Q\nbandwidth=50\n",
       {5,
        "the lesson has no lesson.watch=TEXT; a lesson has lesson.title, lesson.task, "
        "lesson.watch, lesson.question, lesson.answer"}},
      // The settings of a lesson are checked as a preset's are.
      {texts + "bandwidth=5000", {5, "bandwidth takes a whole number from 10 to 400, not '5000'"}},
  };
  for (const auto& c : cases) {
    Preset preset;
    const std::optional<PresetError> error = ReadPreset(c.text, preset);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.error.line) << c.text;
    EXPECT_EQ(error->message, c.error.message) << c.text;
    EXPECT_FALSE(preset.lesson) << "a refused lesson was kept";
  }
}
