// A SimulationView that records what the model asks of the window, and a simulation built on it.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sim/simulation.h"

class Recorder : public SimulationView {
 public:
  void MoveSlider(LinkedSlider slider, int position) override { sliders[slider] = position; }
  void EnableSpanSlider(bool enabled) override { spanEnabled = enabled; }
  void RequestRepaint() override { ++repaints; }
  void SetScanActive(bool active) override { scanActive = active; }
  bool IsScanActive() const override { return scanActive; }
  void ShowLimitNote(const std::string& note) override { limitNote = note; }

  std::map<LinkedSlider, int> sliders;
  bool spanEnabled = false;
  int repaints = 0;
  bool scanActive = false;
  std::string limitNote;
};

// The state as the program starts: defaults, then the constructor's Recompute, with a fixed seed.
struct TestSimulation {
  explicit TestSimulation(unsigned seed = 1) : sim(view) {
    sim.SetMeasurementSeed(seed);
    sim.Recompute();
  }
  Recorder view;
  Simulation sim;
};

// The largest absolute value of a curve, the scale for relative comparisons.
inline double Peak(const std::vector<double>& curve) {
  double peak = 0;
  for (double v : curve) peak = std::max(peak, v < 0 ? -v : v);
  return peak;
}
