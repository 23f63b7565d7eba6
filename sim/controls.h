// The controls of the parameter panel as the model sees them: the state field each stands for,
// how the panel shows it, its range, and what applying a value does. The window builds its panel
// from these texts and the companion tool prints them as its help, so they cannot drift apart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/simulation.h"

enum class ControlKind { kCheckBox, kSlider, kRadioBox, kToggle, kText };

struct Control {
  const char* name;  // the state field without "m_"
  ControlKind kind;
  const char* page;
  const char* group = "";  // the titled group it sits in, "" for none
  const char* label;       // as the panel shows it
  const char* unit = "";   // of a slider's position, "" for a plain number
  int minimum = 0;         // slider range, or 0..1 for check boxes, toggles and radio boxes
  int maximum = 1;
  const char* choices[2] = {};  // a radio box's two choices as the panel shows them
  const char* effect = "";      // what a change does besides storing its value: links, redraws
  const char* tip;  // the window's tooltip: what it changes in the instrument or material
  // The slider the program also moves itself, when a link rewrites the field.
  std::optional<LinkedSlider> linked = std::nullopt;
  // A control with an integer value: what a value does, and the value it shows for a state.
  void (Simulation::*apply)(int value) = nullptr;
  int (*position)(const Simulation& s) = nullptr;
  // The text field (kText): what the text as typed does, false when refused and nothing
  // changed; and the number it shows for a state.
  bool (Simulation::*applyText)(const std::string& text) = nullptr;
  double (*number)(const Simulation& s) = nullptr;
};

// Every control in panel order: those with an integer value, and the refractive index text.
const std::vector<Control>& Controls();
// The control of that name, or nullptr.
const Control* FindControl(const std::string& name);
// A choice's text as read, without the keyboard mnemonic's '&'.
std::string ChoiceText(const char* choice);
