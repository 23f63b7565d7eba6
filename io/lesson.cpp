#include "io/lesson.h"

#include <algorithm>
#include <cctype>

#include "io/closest_name.h"
#include "io/quoted_text.h"
#include "io/state_json.h"
#include "sim/number_text.h"
#include "sim/translatable.h"

namespace {

struct TextField {
  const char* name;
  LessonText LessonTexts::*text;
};
constexpr TextField kTextFields[] = {{"title", &LessonTexts::title},
                                     {"task", &LessonTexts::task},
                                     {"watch", &LessonTexts::watch},
                                     {"question", &LessonTexts::question}};

// A language as the catalogues name it: "de", "fr", "pt_BR", "zh_CN".
bool IsLanguageName(const std::string& name) {
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const size_t letters = name.find('_') == std::string::npos ? name.size() : name.find('_');
  if (letters < 2 || letters > 3 || !std::all_of(name.begin(), name.begin() + letters, lower)) {
    return false;
  }
  if (letters == name.size()) return true;
  return name.size() == letters + 3 && upper(name[letters + 1]) && upper(name[letters + 2]);
}

// "a lesson has lesson.title, ..., lesson.answer", the end of a message about a lesson line.
std::string ItemNames() {
  std::string names;
  for (const TextField& field : kTextFields)
    names += std::string(kLessonPrefix) + field.name + ", ";
  return Translate(N_("a lesson has %s"), {names + kLessonPrefix + "answer"});
}

std::string Twice(const std::string& line) {
  return Translate(N_("%s is given twice"), {line});
}

// KEY VALUE: a readout of the state's JSON and a number as its readout line writes it.
std::string ApplyAnswer(const std::string& value, LessonTexts& texts) {
  const auto usage = [&value] {
    return Translate(
        N_("%s takes a readout and its value, as in %s, not %s"),
        {std::string(kLessonPrefix) + "answer", "'axialResolution 4.26'", Quoted(value)});
  };
  const size_t space = value.find(' ');
  if (space == std::string::npos) return usage();
  const std::string key = value.substr(0, space);
  const std::string number = value.substr(value.find_first_not_of(' ', space));
  const std::vector<std::string> readouts = ReadoutKeys();
  if (std::find(readouts.begin(), readouts.end(), key) == readouts.end()) {
    return UnknownNameText(N_("unknown readout %s"), N_("unknown readout %s (did you mean %s?)"),
                           key, readouts);
  }
  if (!ParseDecimal(number)) return usage();
  texts.answerKey = key;
  texts.answerValue = number;
  return "";
}

}  // namespace

std::string ApplyLessonItem(const std::string& name, const std::string& value, LessonTexts& texts) {
  const std::string full = kLessonPrefix + name;
  if (name == "answer") {
    if (!texts.answerKey.empty()) return Twice(full);
    return ApplyAnswer(value, texts);
  }
  const size_t dot = name.find('.');
  const std::string field = name.substr(0, dot);
  const auto known = std::find_if(std::begin(kTextFields), std::end(kTextFields),
                                  [&](const TextField& f) { return field == f.name; });
  if (known == std::end(kTextFields)) {
    std::vector<std::string> names;
    for (const TextField& f : kTextFields) names.push_back(kLessonPrefix + std::string(f.name));
    names.push_back(kLessonPrefix + std::string("answer"));
    return UnknownNameText(N_("unknown lesson line %s"),
                           N_("unknown lesson line %s (did you mean %s?)"), kLessonPrefix + field,
                           names) +
           "; " + ItemNames();
  }
  if (value.empty()) return Translate(N_("%s is empty"), {full});
  LessonText& text = texts.*(known->text);
  if (dot == std::string::npos) {
    if (!text.text.empty()) return Twice(full);
    text.text = value;
    return "";
  }
  const std::string language = name.substr(dot + 1);
  if (!IsLanguageName(language)) {
    return Translate(N_("%s is not a language name such as de, fr or pt_BR"), {Quoted(language)});
  }
  if (!text.written.emplace(language, value).second) return Twice(full);
  return "";
}

std::string MissingLessonText(const LessonTexts& texts) {
  for (const TextField& field : kTextFields) {
    if ((texts.*(field.text)).text.empty()) {
      return Translate(N_("the lesson has no %s"),
                       {std::string(kLessonPrefix) + field.name + "=TEXT"}) +
             "; " + ItemNames();
    }
  }
  return "";
}

const std::string* WrittenText(const LessonText& text, const std::string& language) {
  for (const std::string& name : {language, language.substr(0, language.find('_'))}) {
    if (const auto found = text.written.find(name); found != text.written.end()) {
      return &found->second;
    }
  }
  return nullptr;
}

const ShippedLesson* FindShippedLesson(const std::string& name) {
  for (const ShippedLesson& lesson : ShippedLessons()) {
    if (name == lesson.name) return &lesson;
  }
  return nullptr;
}
