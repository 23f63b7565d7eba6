// A lesson: settings a class starts from, with the texts it reads beside the graphs. A lesson
// file is a preset (io/preset.h) whose lines also give lesson.title=, lesson.task= (what to do),
// lesson.watch= (what to watch) and lesson.question=, each in the teacher's language and again
// as lesson.title.de= and the like in any other, and lesson.answer=KEY VALUE, the readout of the
// state's JSON that answers the question.
#pragma once

#include <map>
#include <string>
#include <vector>

// The extension of a lesson file.
constexpr char kLessonExtension[] = ".tomoveil-lesson";
// The prefix of a lesson's lines among a preset's NAME=VALUE lines.
constexpr char kLessonPrefix[] = "lesson.";

struct LessonText {
  std::string text;                            // as written in lesson.NAME=
  std::map<std::string, std::string> written;  // by language, from lesson.NAME.LANG=
  bool operator==(const LessonText&) const = default;
};

struct LessonTexts {
  LessonText title, task, watch, question;
  std::string answerKey;    // a readout key of the state's JSON, or "" when none is named
  std::string answerValue;  // its value as written, in the key's unit
  bool operator==(const LessonTexts&) const = default;
};

// Takes one lesson line, its name without the prefix ("title", "watch.fr", "answer"). Returns ""
// or why it was refused, leaving the texts unchanged.
std::string ApplyLessonItem(const std::string& name, const std::string& value, LessonTexts& texts);
// "" when the lesson has all four texts, else which one it lacks.
std::string MissingLessonText(const LessonTexts& texts);

// The text the file itself writes for the language ("pt_BR", or "pt" for it), or nullptr where
// it writes none and the catalogue's translation of the text is to be shown.
const std::string* WrittenText(const LessonText& text, const std::string& language);

// A lesson shipped with the program: its name (the file's, without the extension) and its text.
struct ShippedLesson {
  const char* name;
  const char* text;
};
// In the order of the Lessons menu.
const std::vector<ShippedLesson>& ShippedLessons();
// The shipped lesson of that name, or nullptr.
const ShippedLesson* FindShippedLesson(const std::string& name);
