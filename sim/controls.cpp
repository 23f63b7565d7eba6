#include "controls.h"

const std::vector<Control>& Controls() {
  static const std::vector<Control> controls = {
      {"showMaterial", 0, 1, &Simulation::SetShowMaterial},
      {"featureWidth", 1, 100, &Simulation::SetFeatureWidth},
      {"featureSpacing", 3, 100, &Simulation::SetFeatureSpacing},
      {"featureStrength", 0, 100, &Simulation::SetFeatureStrength},
      {"attenuation", 0, 200, &Simulation::SetAttenuation},
      {"materialDepth", 100, 2000, &Simulation::SetMaterialDepth},
      {"showPulse", 0, 1, &Simulation::SetShowPulse},
      {"wavelength", 500, 2000, &Simulation::SetWavelength},
      {"bandwidth", 10, 400, &Simulation::SetBandwidth},
      {"showMeasurement", 0, 1, &Simulation::SetShowMeasurement},
      {"octType", 0, 1, &Simulation::SetOctType},
      {"noiseLevel", -100, 0, &Simulation::SetNoiseLevel},
      {"imagingDepth", 100, 2000, &Simulation::SetImagingDepth},
      {"linkImagingDepth", 0, 1, &Simulation::SetLinkImagingDepth},
      {"ccdElements", 50, 2000, &Simulation::SetCcdElements},
      {"linkCcdElements", 0, 1, &Simulation::SetLinkCcdElements},
      {"ccdSpan", 10, 800, &Simulation::SetCcdSpan},
      {"linkCcdSpan", 0, 1, &Simulation::SetLinkCcdSpan},
      {"spreadOver", 0, 1, &Simulation::SetSpreadOver},
      {"dividePulse", 0, 1, &Simulation::SetDividePulse},
  };
  return controls;
}

const Control* FindControl(const std::string& name) {
  for (const Control& control : Controls()) {
    if (name == control.name) return &control;
  }
  return nullptr;
}
