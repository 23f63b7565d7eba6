// The time-domain scan as the window runs it.
#pragma once

#include <vector>

#include "sim/simulation.h"

// Runs an armed scan in idle calls of about 50 ms, each computing points until 50 ms have passed
// (and then the spectrum of its last point); returns each call's duration in seconds.
std::vector<double> RunScanInSlices(Simulation& sim, const SimulationView& view);
