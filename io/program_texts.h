// The texts that the window and the page both show: Help's instructions, the About box and the
// time-domain scan's progress. In English, marked for the catalogues; each front end shows them
// translated.
#pragma once

#include <string>

#include "sim/translatable.h"

extern const char* const kInstructions;
// Every key of the window and of the page, shown after the instructions.
extern const char* const kWindowKeys;
extern const char* const kPageKeys;
// The keys and the pointer that read a graph, in both, after the keys above.
extern const char* const kReadingKeys;
// The paragraph after the instructions that relates the model's numbers to a textbook's.
extern const char* const kModelNotes;
// The instructions, an empty line, then the model's notes, each through `translate`.
std::string HelpText(Translator translate);
extern const char* const kInstructionsTitle;
// "%i" stands for the depth point reached, then for the number of depth points.
extern const char* const kScanProgress;

struct AboutText {
  const char* name;
  const char* version;
  const char* copyright;  // translated
  const char* description;
  const char* website;
};
extern const AboutText kAbout;
