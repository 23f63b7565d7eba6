#include "graph/held_settings.h"

#include "io/assignment.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

HeldCurves HoldSettings(const std::vector<std::string>& settings, unsigned seed) {
  RecordingView view;
  Simulation state(view);
  state.SetMeasurementSeed(seed);
  state.Recompute();
  // The settings were read as the command line reads them; one the state refuses is left out.
  state.ApplyTogether([&] {
    for (const std::string& setting : settings) ApplyAssignment(state, view, setting);
  });
  if (state.m_octType == 0) state.RunScanToEnd();
  HeldCurves held = HoldCurves(state);
  held.settings = settings;
  return held;
}
