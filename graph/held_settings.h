// Curves held by their settings, as a settings file or a link gives them: the state computed
// from the defaults as the tool computes it, then held.
#pragma once

#include <string>
#include <vector>

#include "graph/held_curves.h"

// The settings applied together on the seed, a time-domain scan run to its end, and the curves
// of that state held, knowing their settings.
HeldCurves HoldSettings(const std::vector<std::string>& settings, unsigned seed);
