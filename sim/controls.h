// The controls of the parameter panel as the model sees them: the state field each stands for,
// its range, and what applying a value does.
#pragma once

#include <string>
#include <vector>

#include "simulation.h"

struct Control {
  const char* name;  // the state field without "m_"
  int minimum;       // slider range, or 0..1 for check boxes, toggles and radio boxes
  int maximum;
  void (Simulation::*apply)(int value);
};

// Every control with an integer value, in panel order (the refractive index text is apart).
const std::vector<Control>& Controls();
// The control of that name, or nullptr.
const Control* FindControl(const std::string& name);
