// The controls table as the page builds its panel from it: a JSON object of every control in
// panel order, by name, with its kind, page, group, label, unit, range, choices and tooltip.
#pragma once

#include <string>

// The texts in the language Translate gives.
std::string ControlsJson();
