// States reached from the defaults by NAME=VALUE steps, named once for the tests and the
// benchmarks that both start from them.
#pragma once

#include <string>
#include <vector>

#include "sim/simulation.h"

struct NamedScene {
  const char* name;
  const char* steps;  // NAME=VALUE ..., applied in this order as the tool applies them
  bool scan = false;  // then the armed time-domain scan, to its end
};

// The states the work limits bound: the chains that set a deep material through the element
// link's reverse rule and then push the counts up, the largest the limits allow over "&Length"
// and "&Freq" (N at its limit, and twice a prime just below it, the measurement's transform at
// its worst length), and a time-domain scan over a full material at the widest pulse.
const std::vector<NamedScene>& LimitScenes();
// States that stress the spectral sums and the scan: few and many terms, weights falling by 30
// orders of magnitude, and scans short and long.
const std::vector<NamedScene>& SumsScenes();
// The scene of that name in either list; an unknown name is a mistake in the caller, which
// stops the program with that name.
const NamedScene& Scene(const std::string& name);
// Its steps, one NAME=VALUE each.
std::vector<std::string> Steps(const NamedScene& scene);
// Applies the steps (not the scan) through the one NAME=VALUE applier, a dropped linked slider
// recorded on view; returns the first step's refusal, or "".
std::string ApplySteps(Simulation& sim, SimulationView& view, const NamedScene& scene);
