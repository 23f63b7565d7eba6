// The controls of the parameter panel as the model sees them: the state field each stands for,
// how the panel shows it, its range, and what applying a value does. The window builds its panel
// from these texts and the companion tool prints them as its help, so they cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include "sim/simulation.h"

enum class ControlKind { kCheckBox, kSlider, kRadioBox, kToggle };

struct Control {
  const char* name;  // the state field without "m_"
  ControlKind kind;
  const char* page;
  const char* group;  // the titled group it sits in, "" for none
  const char* label;  // as the panel shows it
  const char* unit;   // of a slider's position, "" for a plain number
  int minimum;        // slider range, or 0..1 for check boxes, toggles and radio boxes
  int maximum;
  const char* choices[2];  // a radio box's two choices as the panel shows them, else nullptr
  const char* effect;      // what a change does besides storing its value: links, redraws
  const char* tip;         // the window's tooltip: what it changes in the instrument or material
  void (Simulation::*apply)(int value);
  int (*position)(const Simulation& s);  // the value the control shows for this state
};

// The refractive index text field, the one control that takes text.
struct TextControl {
  const char* name;
  const char* page;
  const char* follows;  // the control it comes after in the panel
  const char* label;
  const char* effect;
  const char* tip;
};

// Every control with an integer value, in panel order (the refractive index text is apart).
const std::vector<Control>& Controls();
// The control of that name, or nullptr.
const Control* FindControl(const std::string& name);
const TextControl& RefractiveIndexControl();
// A choice's text as read, without the keyboard mnemonic's '&'.
std::string ChoiceText(const char* choice);
