// The program's controls table with two controls added on a page of their own, as a new
// feature adds them: an entry each and nothing else. They stand for fields that other controls
// show already, so that what they change can be seen without new model code.
#pragma once

#include <vector>

#include "sim/controls.h"

inline std::vector<Control> TableWithEffects() {
  std::vector<Control> table = Controls();
  table.push_back({.name = "spacingAgain",
                   .kind = ControlKind::kSlider,
                   .page = "Effects",
                   .group = "Scatterers",
                   .label = "Spacing again:",
                   .unit = "feature widths",
                   .minimum = 3,
                   .maximum = 60,
                   .tip = "The feature spacing, from another page.",
                   .field = &Simulation::m_featureSpacing});
  table.push_back({.name = "pulseAgain",
                   .kind = ControlKind::kCheckBox,
                   .page = "Effects",
                   .label = "Pulse again",
                   .tip = "Shows or hides the pulse, from another page.",
                   .field = &Simulation::m_showPulse,
                   .display = true});
  return table;
}
