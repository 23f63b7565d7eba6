// The time-domain scan as the window runs it.
#pragma once

#include <vector>

#include "sim/simulation.h"

// Runs an armed scan in the window's slices (MeasureScanSlice) until it ends; returns each
// slice's duration in seconds.
std::vector<double> RunScanInSlices(Simulation& sim, const SimulationView& view);
