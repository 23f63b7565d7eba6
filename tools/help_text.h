// The text of tomoveil-sim --help, for a person and for help2man.
#pragma once

#include <string>
#include <vector>

// One command-line option as --help lists it.
struct OptionText {
  const char* shortName;  // e.g. "-h", or nullptr
  const char* name;       // e.g. "--json"
  const char* value;      // what follows it, e.g. "FILE", or nullptr for a switch
  const char* meaning;
};

// The whole help: usage, options, every control with its label, unit, range, default and
// meaning, the links, examples and exit status.
std::string HelpText(const std::vector<OptionText>& options);
