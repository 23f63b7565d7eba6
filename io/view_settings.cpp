#include "io/view_settings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "io/assignment.h"
#include "io/json_reader.h"
#include "io/json_writer.h"
#include "sim/number_text.h"
#include "sim/translatable.h"

namespace {

constexpr const char* kRangeNames[] = {"pulseGraph", "spectraGraph", "scatterGraph"};
constexpr double kTextScales[] = {1, 1.5, 2};

std::optional<bool> ParseSwitch(const std::string& value) {
  if (value == "0" || value == "false") return false;
  if (value == "1" || value == "true") return true;
  return std::nullopt;
}

// Four finite numbers apart by commas, each range from its lower to its higher end.
std::optional<ViewedRange> ParseRange(const std::string& value) {
  double ends[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = value.find(',', start);
    if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
    const std::optional<double> number = ParseDecimal(value.substr(start, comma - start));
    if (!number) return std::nullopt;
    ends[i] = *number;
    start = comma + 1;
  }
  if (!(ends[0] < ends[1]) || !(ends[2] < ends[3])) return std::nullopt;
  return ViewedRange{ends[0], ends[1], ends[2], ends[3]};
}

// NAME=VALUE settings apart by ';'.
std::string Joined(const std::vector<std::string>& settings) {
  std::string text;
  for (const std::string& setting : settings) text += (text.empty() ? "" : ";") + setting;
  return text;
}

std::string RangeText(const ViewedRange& r) {
  return ShortestText(r.xmin) + "," + ShortestText(r.xmax) + "," + ShortestText(r.ymin) + "," +
         ShortestText(r.ymax);
}

}  // namespace

std::string ApplyViewItem(const std::string& name, const std::string& value, ViewSettings& view) {
  if (name == "legend" || name == "readouts" || name == "spectraOverWavelength") {
    const std::optional<bool> on = ParseSwitch(value);
    if (!on) return Translate(N_("%s takes 0 or 1, not '%s'"), {kViewPrefix + name, value});
    (name == "legend"     ? view.legend
     : name == "readouts" ? view.readouts
                          : view.spectraOverWavelength) = *on;
    return "";
  }
  if (name == "textSize") {
    const std::optional<double> scale = ParseDecimal(value);
    for (double allowed : kTextScales) {
      if (scale && *scale == allowed) {
        view.textScale = allowed;
        return "";
      }
    }
    // The sizes as a file writes them, with the point whatever the language's decimal sign.
    return Translate(N_("%s takes %s, %s or %s, not '%s'"),
                     {kViewPrefix + name, ShortestText(kTextScales[0]),
                      ShortestText(kTextScales[1]), ShortestText(kTextScales[2]), value});
  }
  if (name == "held") {
    // Each setting read as the command line reads it.
    std::vector<std::string> settings;
    for (size_t start = 0; start < value.size();) {
      const size_t end = std::min(value.find(';', start), value.size());
      settings.push_back(value.substr(start, end - start));
      Assignment parsed;
      if (std::string error = ParseAssignment(settings.back(), parsed); !error.empty()) {
        return error;
      }
      start = end + 1;
    }
    view.held = settings;
    return "";
  }
  for (size_t graph = 0; graph < std::size(kRangeNames); ++graph) {
    if (name != kRangeNames[graph]) continue;
    if (value.empty()) {
      view.ranges[graph].reset();
      return "";
    }
    const std::optional<ViewedRange> range = ParseRange(value);
    if (!range) {
      return Translate(N_("%s takes xmin,xmax,ymin,ymax, each lower than the next, not '%s'"),
                       {kViewPrefix + name, value});
    }
    view.ranges[graph] = range;
    return "";
  }
  // The names stay as a file writes them, in every language.
  std::string names = "legend, readouts, textSize, spectraOverWavelength, held";
  for (const char* range : kRangeNames) names += std::string(", ") + range;
  return Translate(N_("unknown view item '%s' (%s)"), {kViewPrefix + name, names});
}

std::vector<std::string> ViewItems(const ViewSettings& view) {
  std::vector<std::string> items;
  const std::string prefix = kViewPrefix;
  if (view.legend) items.push_back(prefix + "legend=1");
  if (view.readouts) items.push_back(prefix + "readouts=1");
  if (view.textScale != 1) items.push_back(prefix + "textSize=" + ShortestText(view.textScale));
  if (view.spectraOverWavelength) items.push_back(prefix + "spectraOverWavelength=1");
  if (view.held) items.push_back(prefix + "held=" + Joined(*view.held));
  for (size_t graph = 0; graph < std::size(kRangeNames); ++graph) {
    if (view.ranges[graph]) {
      items.push_back(prefix + kRangeNames[graph] + "=" + RangeText(*view.ranges[graph]));
    }
  }
  return items;
}

void WriteViewJson(JsonWriter& json, const char* key, const ViewSettings& view) {
  json.Begin(key);
  json.Boolean("legend", view.legend);
  json.Boolean("readouts", view.readouts);
  json.Number("textSize", view.textScale);
  json.Boolean("spectraOverWavelength", view.spectraOverWavelength);
  // null, as a number that is none, while nothing is held.
  if (view.held) {
    json.Strings("held", *view.held);
  } else {
    json.Number("held", NAN);
  }
  for (size_t graph = 0; graph < std::size(kRangeNames); ++graph) {
    const std::optional<ViewedRange>& r = view.ranges[graph];
    json.Array(kRangeNames[graph],
               r ? std::vector<double>{r->xmin, r->xmax, r->ymin, r->ymax} : std::vector<double>());
  }
  json.End();
}

// Each member as the item of its name, so that a file and a link follow the same rules.
std::string ReadViewJson(const JsonValue& object, ViewSettings& view, int& line) {
  ViewSettings read = view;
  for (const JsonMember& member : object.members) {
    const JsonValue& v = member.second;
    line = v.line;
    std::string text;
    if (member.first == "held" && v.type == JsonValue::Type::kNull) {
      read.held.reset();
      continue;
    }
    if (member.first == "held" && v.type == JsonValue::Type::kArray) {
      // Texts each, one that is not, or holds the separator, refused as a wrong item.
      std::vector<std::string> settings;
      for (const JsonValue& item : v.items) {
        const bool text =
            item.type == JsonValue::Type::kString && item.text.find(';') == std::string::npos;
        settings.push_back(text ? item.text : "?");
      }
      if (!v.numbers.empty()) settings.push_back("?");
      text = Joined(settings);
    } else if (v.type == JsonValue::Type::kBoolean) {
      text = v.boolean ? "1" : "0";
    } else if (v.type == JsonValue::Type::kNumber) {
      text = v.text;
    } else if (v.type == JsonValue::Type::kArray && v.items.empty()) {
      for (double number : v.numbers) {
        text += (text.empty() ? "" : ",") + (std::isfinite(number) ? ShortestText(number) : "?");
      }
    } else {
      text = "?";
    }
    if (std::string error = ApplyViewItem(member.first, text, read); !error.empty()) return error;
  }
  view = read;
  return "";
}
