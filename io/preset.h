// Saved settings for --from: a JSON written by --json, or lines of NAME=VALUE.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/state_json.h"

// One NAME=VALUE of a file, with the line it stands on for messages.
struct PresetAssignment {
  int line;
  std::string text;
};

// A control's value as a JSON records it.
struct PresetValue {
  int line;
  std::string name;
  double number;
};

struct Preset {
  std::vector<PresetAssignment> assignments;  // in the order to apply them
  // The control values of a JSON that also has assignments, which they must reproduce: a value
  // edited by hand while the assignments say otherwise is a mistake, not a setting.
  std::vector<PresetValue> values;
  std::optional<unsigned> seed;
  bool scan = false;
};

// The largest JSON of a state, every number at its longest with its comma, and 8 MiB for the
// keys and texts around them, a long list of assignments included; a larger file is refused
// before it is read.
constexpr long kLargestPresetFile = ((kMostStateNumbers * (kLongestNumberText + 1) >> 20) + 8)
                                    << 20;

// Reads the settings of the file at path; on failure returns "path:line: what is wrong" and
// leaves preset unchanged, else returns "".
std::string ReadPreset(const std::string& path, Preset& preset);
