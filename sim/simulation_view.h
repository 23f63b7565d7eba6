// The few effects a recomputation has outside the model, implemented by the main window
// (and by a recorder in the tests).
#pragma once

#include <string>

// The sliders that the program moves itself when a link rewrites their field.
enum class LinkedSlider { kMaterialDepth, kImagingDepth, kCcdElements, kCcdSpan };

class SimulationView {
 public:
  // Sets a slider's position without raising its handler.
  virtual void MoveSlider(LinkedSlider slider, int position) = 0;
  // Enables or disables the CCD frequency span slider.
  virtual void EnableSpanSlider(bool enabled) = 0;
  // Asks for the graphs to be drawn again.
  virtual void RequestRepaint() = 0;
  // The time-domain scan flag, which lives with the graph canvas.
  virtual void SetScanActive(bool active) = 0;
  virtual bool IsScanActive() const = 0;
  // Tells the user which work limits the last recomputation applied ("" for none).
  virtual void ShowLimitNote(const std::string& note) = 0;

 protected:
  ~SimulationView() = default;
};
