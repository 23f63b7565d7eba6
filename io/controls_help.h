// The help's words for the controls, built from the controls table so that every front end (the
// tool's --help, the window, the browser page) shows the same.
#pragma once

#include <string>
#include <vector>

// One control as the help describes it.
struct ControlHelp {
  std::string place;  // Page "OCT", group "Spectral OCT"
  std::string usage;  // featureWidth=1..100
  std::string text;   // its label and kind, its values, its default and what a change does
};

// Every control in the panel's order, the refractive index after the control it follows.
std::vector<ControlHelp> ControlsHelp();
// The same for a terminal: each place on a line of its own ending in ':', under it each control's
// usage with its text as HelpItem fills them.
std::string ControlsHelpText();
// Fills the words of text into lines of at most 79 columns indented to column 24; the first line
// begins with head, or head stands on a line of its own when it is too long.
std::string HelpItem(const std::string& head, const std::string& text);
