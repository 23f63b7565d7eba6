// NAME=VALUE, the one way every front end sets a control by name: the command line, presets,
// tests, benchmarks. Messages name what is wrong and suggest the control meant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/controls.h"
#include "sim/simulation.h"

// The longest NAME=VALUE taken, many times the longest a control needs; a longer one is refused
// before its name is looked up.
constexpr size_t kLongestAssignment = 256;

// One NAME=VALUE read against the controls table.
struct Assignment {
  std::string name;
  std::string text;  // the value as written
  const Control* control;
  int value;  // the whole number of a control that takes one
};

// The slider the program itself moves that the control of this name is, if it is one.
std::optional<LinkedSlider> LinkedSliderOf(const std::string& name);
// Every name NAME=VALUE takes, in the panel's order.
std::vector<std::string> ControlNames();
// Reads NAME=VALUE; returns the error text in the front end's language (in English "unknown
// control 'x' (did you mean 'y'?)", "NAME takes a whole number from A to B, not 'V'", a
// refractive index that the text field would not take; a text longer than kLongestAssignment,
// without '=' or with a control character is refused too) or "", leaving assignment filled.
std::string ParseAssignment(const std::string& text, Assignment& assignment);
// Sets the control as the user would: a linked slider first stands where it was dropped on the
// view (before any link moves it), then the value is applied and recomputed. Returns why nothing
// changed ("refractive index 'x' refused, kept 1") or "".
std::string ApplyAssignment(Simulation& sim, SimulationView& view, const Assignment& assignment);
// Reads and applies NAME=VALUE; returns the error text of either step, or "".
std::string ApplyAssignment(Simulation& sim, SimulationView& view, const std::string& text);
