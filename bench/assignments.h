// The states a benchmark starts from, reached as the tool reaches them.
#pragma once

#include <string>

class Simulation;
class SimulationView;

// Applies NAME=VALUE words separated by spaces, one at a time; a refused one ends the benchmark
// with its message, since its figures would be of another state.
void ApplyOrExit(Simulation& sim, SimulationView& view, const std::string& assignments);
