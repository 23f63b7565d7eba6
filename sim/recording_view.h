// A view for running the simulation without a window: it remembers what the window would show
// (the linked sliders, the span slider's state, the scan flag, the limit note) and counts the
// repaints asked for.
#pragma once

#include <map>
#include <string>

#include "sim/simulation_view.h"

class RecordingView : public SimulationView {
 public:
  void MoveSlider(LinkedSlider slider, int position) override { sliders[slider] = position; }
  void EnableSpanSlider(bool enabled) override { spanEnabled = enabled; }
  void RequestRepaint() override { ++repaints; }
  void SetScanActive(bool active) override { scanActive = active; }
  bool IsScanActive() const override { return scanActive; }
  void ShowLimitNote(const std::string& note) override { limitNote = note; }

  // The window's sliders before the first recomputation moves them.
  std::map<LinkedSlider, int> sliders = {{LinkedSlider::kImagingDepth, 250},
                                         {LinkedSlider::kCcdElements, 500},
                                         {LinkedSlider::kCcdSpan, 100},
                                         {LinkedSlider::kMaterialDepth, 250}};
  bool spanEnabled = false;
  int repaints = 0;
  bool scanActive = false;
  std::string limitNote;
};
