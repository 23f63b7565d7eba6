#include "io/preset.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "io/closest_name.h"
#include "sim/controls.h"
#include "io/json_reader.h"
#include "sim/link_rules.h"
#include "io/state_json.h"

namespace {

struct PresetError {
  int line;
  std::string message;
};

// Text is UTF-8 without NUL bytes; anything else is a binary file given by mistake.
void CheckText(const std::string& text) {
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (c == '\n') ++line;
    if (c == 0) throw PresetError{line, "binary data, not a setting"};
    if (c < 0x80) continue;
    const int more = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
    bool valid = more > 0 && c != 0xc0 && c != 0xc1 && c <= 0xf4 && i + more < text.size();
    for (int k = 1; valid && k <= more; ++k) {
      valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    }
    if (!valid) throw PresetError{line, "binary data, not UTF-8 text"};
    i += more;
  }
}

std::optional<unsigned> SeedOf(double value) {
  if (value < 0 || value > 4294967295.0 || value != std::floor(value)) return std::nullopt;
  return static_cast<unsigned>(value);
}

// The keys --json writes and the type of each, read from the JSON of a state.
std::map<std::string, JsonValue::Type> WrittenKeys() {
  RecordingView view;
  Simulation state(view);
  std::ostringstream json;
  WriteStateJson(json, state, view, RunRecord());
  std::map<std::string, JsonValue::Type> keys;
  for (const auto& [key, value] : ParseJson(json.str()).members) keys[key] = value.type;
  return keys;
}

std::string NumberText(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", number);
  return text;
}

// The control values the JSON holds, in the panel's order.
std::vector<PresetValue> ControlValues(const std::map<std::string, const JsonValue*>& values) {
  std::vector<PresetValue> found;
  const TextControl& index = RefractiveIndexControl();
  auto add = [&](const std::string& name) {
    const auto value = values.find(name);
    if (value == values.end()) return;
    const JsonValue& v = *value->second;
    if (v.type == JsonValue::Type::kNull) throw PresetError{v.line, name + " is null"};
    found.push_back({v.line, name, v.type == JsonValue::Type::kBoolean ? v.boolean : v.number});
  };
  for (const Control& c : Controls()) {
    add(c.name);
    if (index.follows == std::string(c.name)) add(index.name);
  }
  return found;
}

// The values as the controls would take them, for a JSON that names no assignments.
std::vector<PresetAssignment> AsAssignments(const std::vector<PresetValue>& values) {
  std::vector<PresetAssignment> assignments;
  for (const PresetValue& v : values) {
    // Rounded as a slider would be where that fits an int; a larger value stays as it is,
    // for the range check of the assignment to refuse.
    const bool slider = v.name != RefractiveIndexControl().name && std::fabs(v.number) < 1e9;
    const std::string text =
        slider ? std::to_string(RoundToSlider(v.number)) : NumberText(v.number);
    assignments.push_back({v.line, v.name + "=" + text});
  }
  return assignments;
}

void ReadJson(const std::string& text, Preset& preset) {
  JsonValue document;
  try {
    document = ParseJson(text);
  } catch (const JsonError& error) {
    throw PresetError{error.line, error.message};
  }
  if (document.type != JsonValue::Type::kObject) {
    throw PresetError{document.line, "expected an object { ... } as written by --json"};
  }
  static const std::map<std::string, JsonValue::Type> written = WrittenKeys();
  std::vector<std::string> names;
  for (const auto& key : written) names.push_back(key.first);

  std::map<std::string, const JsonValue*> values;
  for (const auto& [key, value] : document.members) {
    const auto known = written.find(key);
    if (known == written.end()) {
      throw PresetError{value.line, "unknown key '" + key + "'" + DidYouMean(key, names)};
    }
    // Numbers that were not finite are written as null.
    const bool nullNumber =
        known->second == JsonValue::Type::kNumber && value.type == JsonValue::Type::kNull;
    if (value.type != known->second && !nullNumber) {
      throw PresetError{value.line, "'" + key + "' should be " + JsonTypeName(known->second) +
                                        ", not " + JsonTypeName(value.type)};
    }
    values[key] = &value;
  }

  Preset read;
  if (const auto seed = values.find("seed"); seed != values.end()) {
    read.seed = SeedOf(seed->second->number);
    if (!read.seed)
      throw PresetError{seed->second->line, "seed takes a whole number from 0 to 4294967295"};
  }
  if (const auto scan = values.find("scan"); scan != values.end())
    read.scan = scan->second->boolean;
  // The assignments reproduce the state exactly; the values alone cannot say what a link did
  // with a value that was later moved.
  if (const auto list = values.find("assignments"); list != values.end()) {
    if (!list->second->numbers.empty()) {
      throw PresetError{list->second->line, "assignments holds strings NAME=VALUE"};
    }
    for (const JsonValue& item : list->second->items) {
      if (item.type != JsonValue::Type::kString) {
        throw PresetError{item.line, "assignments holds strings NAME=VALUE"};
      }
      read.assignments.push_back({item.line, item.text});
    }
    read.values = ControlValues(values);
  } else {
    read.assignments = AsAssignments(ControlValues(values));
  }
  preset = read;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void ReadLines(const std::string& text, Preset& preset) {
  Preset read;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
      throw PresetError{number, "expected NAME=VALUE, found '" + line + "'"};
    const std::string name = Trimmed(line.substr(0, eq));
    const std::string value = Trimmed(line.substr(eq + 1));
    if (name == "seed") {
      char* end = nullptr;
      const double seed = std::strtod(value.c_str(), &end);
      read.seed = value.empty() || *end ? std::nullopt : SeedOf(seed);
      if (!read.seed) throw PresetError{number, "seed takes a whole number from 0 to 4294967295"};
    } else if (name == "scan") {
      if (value != "0" && value != "1") throw PresetError{number, "scan takes 0 or 1"};
      read.scan = value == "1";
    } else {
      read.assignments.push_back({number, name + "=" + value});
    }
  }
  if (read.assignments.empty() && !read.seed && !read.scan) {
    throw PresetError{number == 0 ? 1 : number, "no settings in the file"};
  }
  preset = read;
}

}  // namespace

std::string ReadPreset(const std::string& path, Preset& preset) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return path + ": cannot be read";
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) return path + ": cannot be read";
  if (size > kLargestPresetFile) {
    return path + ": larger than " + std::to_string(kLargestPresetFile >> 20) +
           " MiB, more than any state tomoveil-sim writes";
  }
  file.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  file.read(text.data(), size);
  if (!file) return path + ": cannot be read";
  try {
    CheckText(text);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) throw PresetError{1, "empty file, no settings"};
    if (text[first] == '{' || text[first] == '[') {
      ReadJson(text, preset);
    } else {
      ReadLines(text, preset);
    }
  } catch (const PresetError& error) {
    return path + ":" + std::to_string(error.line) + ": " + error.message;
  }
  return "";
}
