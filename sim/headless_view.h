// A view for running the simulation without a window: it keeps the scan flag and ignores the rest.
#pragma once

#include "sim/simulation_view.h"

class HeadlessView : public SimulationView {
 public:
  void MoveSlider(LinkedSlider, int) override {}
  void EnableSpanSlider(bool) override {}
  void RequestRepaint() override {}
  void SetScanActive(bool active) override { m_scanActive = active; }
  bool IsScanActive() const override { return m_scanActive; }
  void ShowLimitNote(const std::string&) override {}

 private:
  bool m_scanActive = false;
};
