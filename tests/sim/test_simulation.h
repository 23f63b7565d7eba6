// The simulation as the program starts, on a view that records what the model asks of the window.
#pragma once

#include <algorithm>
#include <vector>

#include "sim/recording_view.h"
#include "sim/simulation.h"

// The state as the program starts: defaults, then the constructor's Recompute, with a fixed seed.
struct TestSimulation {
  explicit TestSimulation(unsigned seed = 1) : sim(view) {
    sim.SetMeasurementSeed(seed);
    sim.Recompute();
  }
  RecordingView view;
  Simulation sim;
};

// The largest absolute value of a curve, the scale for relative comparisons.
inline double Peak(const std::vector<double>& curve) {
  double peak = 0;
  for (double v : curve) peak = std::max(peak, v < 0 ? -v : v);
  return peak;
}
