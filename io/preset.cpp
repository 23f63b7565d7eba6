#include "io/preset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

#include "io/closest_name.h"
#include "io/json_reader.h"
#include "io/lesson.h"
#include "io/quoted_text.h"
#include "io/view_settings.h"
#include "sim/controls.h"
#include "sim/link_rules.h"
#include "sim/number_text.h"
#include "sim/translatable.h"
#include "sim/utf8.h"

namespace {

// NAME=VALUE as written, with its line.
struct Line {
  int line;
  std::string text;
};

// A control's value as a JSON records it.
struct RecordedValue {
  int line;
  const Control* control;
  double number;
};

// What the text holds before its assignments are checked.
struct Settings {
  std::vector<Line> assignments;
  // The control values of a JSON that also has assignments, which they must reproduce.
  std::vector<RecordedValue> values;
  std::optional<unsigned> seed;
  bool scan = false;
  std::optional<ViewSettings> view;
  std::optional<LessonTexts> lesson;
};

std::string SeedRefused() {
  return Translate(N_("seed takes a whole number from 0 to 4294967295"));
}

std::string AssignmentsRefused() {
  return Translate(N_("assignments holds strings NAME=VALUE"));
}

// A byte order mark is invisible in an editor, and a name it begins would be refused as unknown
// with the mark printed in it: the encoding is named instead.
void CheckEncodingMark(const std::string& text) {
  const std::string_view start(text.data(), std::min<size_t>(text.size(), 3));
  if (start == "\xEF\xBB\xBF") {
    throw PresetError{1, Translate(N_("the file begins with a byte order mark (UTF-8 with BOM); "
                                      "save it as UTF-8 without one"))};
  }
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
    throw PresetError{1, Translate(N_("UTF-16 text, not UTF-8; save it as UTF-8"))};
  }
}

// Text is UTF-8 without NUL bytes; anything else is a binary file given by mistake, and could not
// be written back as JSON.
void CheckText(const std::string& text) {
  CheckEncodingMark(text);
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') ++line;
    if (text[i] == 0) throw PresetError{line, Translate(N_("binary data, not a setting"))};
    const size_t length = Utf8Length(text, i);
    if (length == 0) throw PresetError{line, Translate(N_("binary data, not UTF-8 text"))};
    i += length;
  }
}

// The keys --json writes and the type of each, read from the JSON of a state.
std::map<std::string, JsonValue::Type> WrittenKeys() {
  RecordingView view;
  Simulation state(view);
  std::ostringstream json;
  WriteStateJson(json, state, view, RunRecord());
  std::map<std::string, JsonValue::Type> keys;
  for (const auto& [key, value] : ParseJson(json.str(), kStateJsonLimits).members) {
    keys[key] = value.type;
  }
  return keys;
}

// The control values the JSON holds, in the panel's order.
std::vector<RecordedValue> ControlValues(const std::map<std::string, const JsonValue*>& values) {
  std::vector<RecordedValue> found;
  for (const Control& c : Controls()) {
    const auto value = values.find(c.name);
    if (value == values.end()) continue;
    const JsonValue& v = *value->second;
    if (v.type == JsonValue::Type::kNull)
      throw PresetError{v.line, Translate(N_("%s is null"), {c.name})};
    found.push_back({v.line, &c, v.type == JsonValue::Type::kBoolean ? v.boolean : v.number});
  }
  return found;
}

// The values as the controls would take them, for a JSON that names no assignments.
std::vector<Line> AsAssignments(const std::vector<RecordedValue>& values) {
  std::vector<Line> assignments;
  for (const RecordedValue& v : values) {
    // Rounded as a slider would be where that fits an int; a larger value stays as it is,
    // for the range check of the assignment to refuse.
    const bool slider = v.control->kind != ControlKind::kText && std::fabs(v.number) < 1e9;
    const std::string text = slider ? IntegerText(RoundToSlider(v.number)) : NumberText(v.number);
    assignments.push_back({v.line, std::string(v.control->name) + "=" + text});
  }
  return assignments;
}

Settings ReadJson(const std::string& text) {
  JsonValue document;
  try {
    document = ParseJson(text, kStateJsonLimits);
  } catch (const JsonError& error) {
    throw PresetError{error.line, error.message};
  }
  if (document.type != JsonValue::Type::kObject) {
    throw PresetError{document.line,
                      Translate(N_("expected an object { ... } as written by --json"))};
  }
  static const std::map<std::string, JsonValue::Type> written = WrittenKeys();
  std::vector<std::string> names;
  for (const auto& key : written) names.push_back(key.first);

  std::map<std::string, const JsonValue*> values;
  for (const auto& [key, value] : document.members) {
    const auto known = written.find(key);
    if (known == written.end()) {
      throw PresetError{
          value.line, UnknownNameText(N_("unknown key %s"), N_("unknown key %s (did you mean %s?)"),
                                      key, names)};
    }
    // Numbers that were not finite are written as null.
    const bool nullNumber =
        known->second == JsonValue::Type::kNumber && value.type == JsonValue::Type::kNull;
    if (value.type != known->second && !nullNumber) {
      throw PresetError{value.line,
                        Translate(N_("'%s' should be %s, not %s"),
                                  {key, JsonTypeName(known->second), JsonTypeName(value.type)})};
    }
    values[key] = &value;
  }

  Settings read;
  if (const auto seed = values.find("seed"); seed != values.end()) {
    read.seed = ParseSeed(seed->second->text);
    if (!read.seed) throw PresetError{seed->second->line, SeedRefused()};
  }
  if (const auto scan = values.find("scan"); scan != values.end())
    read.scan = scan->second->boolean;
  if (const auto view = values.find("view"); view != values.end()) {
    int line = view->second->line;
    read.view.emplace();
    if (std::string error = ReadViewJson(*view->second, *read.view, line); !error.empty()) {
      throw PresetError{line, error};
    }
  }
  // The assignments reproduce the state exactly; the values alone cannot say what a link did
  // with a value that was later moved.
  if (const auto list = values.find("assignments"); list != values.end()) {
    if (!list->second->numbers.empty()) {
      throw PresetError{list->second->line, AssignmentsRefused()};
    }
    for (const JsonValue& item : list->second->items) {
      if (item.type != JsonValue::Type::kString) {
        throw PresetError{item.line, AssignmentsRefused()};
      }
      read.assignments.push_back({item.line, item.text});
    }
    read.values = ControlValues(values);
  } else {
    read.assignments = AsAssignments(ControlValues(values));
  }
  return read;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

Settings ReadLines(const std::string& text) {
  Settings read;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
      throw PresetError{number, Translate(N_("expected NAME=VALUE, found %s"), {Quoted(line)})};
    const std::string name = Trimmed(line.substr(0, eq));
    const std::string value = Trimmed(line.substr(eq + 1));
    if (name == "seed") {
      read.seed = ParseSeed(value);
      if (!read.seed) throw PresetError{number, SeedRefused()};
    } else if (name == "scan") {
      if (value != "0" && value != "1")
        throw PresetError{number, Translate(N_("scan takes 0 or 1"))};
      read.scan = value == "1";
    } else if (name.starts_with(kViewPrefix)) {
      if (!read.view) read.view.emplace();
      const std::string item = name.substr(std::string_view(kViewPrefix).size());
      if (std::string error = ApplyViewItem(item, value, *read.view); !error.empty()) {
        throw PresetError{number, error};
      }
    } else if (name.starts_with(kLessonPrefix)) {
      if (!read.lesson) read.lesson.emplace();
      const std::string item = name.substr(std::string_view(kLessonPrefix).size());
      if (std::string error = ApplyLessonItem(item, value, *read.lesson); !error.empty()) {
        throw PresetError{number, error};
      }
    } else {
      read.assignments.push_back({number, name + "=" + value});
    }
  }
  if (read.lesson) {
    if (std::string missing = MissingLessonText(*read.lesson); !missing.empty()) {
      throw PresetError{number, missing};
    }
  } else if (read.assignments.empty() && !read.seed && !read.scan && !read.view) {
    throw PresetError{number == 0 ? 1 : number, Translate(N_("no settings in the file"))};
  }
  return read;
}

// The first value of a JSON that its own assignments do not give, or nullptr.
const RecordedValue* ContradictedValue(const std::vector<PresetAssignment>& assignments,
                                       const std::vector<RecordedValue>& values) {
  if (values.empty()) return nullptr;
  RecordingView view;
  Simulation sim(view);
  sim.Recompute();
  sim.ApplyTogether([&] {
    for (const PresetAssignment& a : assignments) ApplyAssignment(sim, view, a.assignment);
  });
  for (const RecordedValue& v : values) {
    const Control& c = *v.control;
    const bool same =
        c.kind == ControlKind::kText
            ? v.number == ControlNumber(c, sim)
            : std::fabs(v.number) < 1e9 && RoundToSlider(v.number) == ControlPosition(c, sim);
    if (!same) return &v;
  }
  return nullptr;
}

Preset Checked(const Settings& settings) {
  Preset preset;
  for (const Line& line : settings.assignments) {
    PresetAssignment a{line.line, {}};
    if (std::string error = ParseAssignment(line.text, a.assignment); !error.empty()) {
      throw PresetError{line.line, error};
    }
    preset.assignments.push_back(a);
  }
  if (const RecordedValue* v = ContradictedValue(preset.assignments, settings.values)) {
    throw PresetError{v->line,
                      Translate(N_("%s differs from what the file's assignments give; change the "
                                   "assignments, or remove them to apply the values instead"),
                                {v->control->name})};
  }
  preset.seed = settings.seed;
  preset.scan = settings.scan;
  preset.view = settings.view;
  preset.lesson = settings.lesson;
  return preset;
}

}  // namespace

std::optional<PresetError> ReadPreset(const std::string& text, Preset& preset) {
  try {
    CheckText(text);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) throw PresetError{1, Translate(N_("empty file, no settings"))};
    const bool json = text[first] == '{' || text[first] == '[';
    preset = Checked(json ? ReadJson(text) : ReadLines(text));
  } catch (const PresetError& error) {
    return error;
  }
  return std::nullopt;
}

std::string PresetErrorText(const std::string& name, const PresetError& error) {
  return name + ":" + IntegerText(error.line) + ": " + error.message;
}
