// Saved settings, from text in memory: a JSON of a state as the tool writes it, or lines of
// NAME=VALUE (with seed=N, scan=0|1, view.NAME=VALUE and a lesson's lesson.NAME=TEXT; # starts a
// comment).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/assignment.h"
#include "io/lesson.h"
#include "io/state_json.h"
#include "io/view_settings.h"

// A mistake in the settings, on the line it stands.
struct PresetError {
  int line;
  std::string message;
};

// One NAME=VALUE of the settings, read against the controls table, with its line.
struct PresetAssignment {
  int line;
  Assignment assignment;
};

struct Preset {
  std::vector<PresetAssignment> assignments;  // in the order to apply them
  std::optional<unsigned> seed;
  bool scan = false;
  // How the graphs were shown, where the settings say: a JSON always does.
  std::optional<ViewSettings> view;
  // The texts of a lesson file (io/lesson.h), which a preset of its lines makes one.
  std::optional<LessonTexts> lesson;
};

// The largest JSON of a state, every number at its longest with its comma, and 8 MiB for the
// keys and texts around them, a long list of assignments included; a larger file is refused
// before it is read.
constexpr long kLargestPresetFile = ((kMostStateNumbers * (kLongestNumberText + 1) >> 20) + 8)
                                    << 20;

// Reads the settings of the text, each assignment checked as the command line checks it; a JSON
// with assignments must also hold the control values they give (a value edited by hand while the
// assignments say otherwise is a mistake, not a setting). On a mistake returns it and leaves
// preset unchanged.
std::optional<PresetError> ReadPreset(const std::string& text, Preset& preset);

// The mistake as every front end reports it: "name:line: what is wrong".
std::string PresetErrorText(const std::string& name, const PresetError& error);
