#include "sim/controls.h"

#include <cstdlib>

#include "sim/link_rules.h"

namespace {
const char kMaterial[] = "Material";
const char kPulse[] = "Pulse";
const char kOct[] = "OCT";
const char kTimeDomain[] = "Time-Domain OCT";
const char kSpectral[] = "Spectral OCT";

int Flag(bool value) {
  return value ? 1 : 0;
}
}  // namespace

const std::vector<Control>& Controls() {
  using K = ControlKind;
  static const std::vector<Control> controls = {
      {"showMaterial",
       K::kCheckBox,
       kMaterial,
       "",
       "Display material",
       "",
       0,
       1,
       {},
       "Shows the actual scatter (yellow) and the scatter spectrum; nothing is recomputed",
       "Shows or hides the material's scatter curves, drawn in yellow.",
       &Simulation::SetShowMaterial,
       [](const Simulation& s) { return Flag(s.m_showMaterial); }},
      {"featureWidth",
       K::kSlider,
       kMaterial,
       "",
       "Feature width (microns):",
       "microns",
       1,
       100,
       {},
       "",
       "Width of each scattering feature of the material, in microns.",
       &Simulation::SetFeatureWidth,
       [](const Simulation& s) { return RoundToSlider(s.m_featureWidth); }},
      {"featureSpacing",
       K::kSlider,
       kMaterial,
       "",
       "Feature spacing factor:",
       "feature widths",
       3,
       100,
       {},
       "",
       "Period of the material's scattering features, in feature widths.",
       &Simulation::SetFeatureSpacing,
       [](const Simulation& s) { return s.m_featureSpacing; }},
      {"featureStrength",
       K::kSlider,
       kMaterial,
       "",
       "Feature strength (dB):",
       "dB",
       0,
       100,
       {},
       "",
       "Strength of the material's features above its background scatter, in dB.",
       &Simulation::SetFeatureStrength,
       [](const Simulation& s) { return RoundToSlider(s.m_featureStrength); }},
      {"attenuation",
       K::kSlider,
       kMaterial,
       "",
       "Material attenuation (dB/mm):",
       "dB/mm",
       0,
       200,
       {},
       "",
       "How much the material weakens the light with depth, in dB/mm.",
       &Simulation::SetAttenuation,
       [](const Simulation& s) { return RoundToSlider(s.m_attenuation); }},
      {"materialDepth",
       K::kSlider,
       kMaterial,
       "",
       "Material depth (microns):",
       "microns",
       100,
       2000,
       {},
       "With their links on, the imaging depth and the CCD array elements follow it",
       "Depth of the simulated material, in microns.",
       &Simulation::SetMaterialDepth,
       [](const Simulation& s) { return RoundToSlider(s.m_materialDepth); }},
      {"showPulse",
       K::kCheckBox,
       kPulse,
       "",
       "Display pulse",
       "",
       0,
       1,
       {},
       "Shows the pulse (cyan) and its spectrum; nothing is recomputed",
       "Shows or hides the light pulse and its spectrum, drawn in cyan.",
       &Simulation::SetShowPulse,
       [](const Simulation& s) { return Flag(s.m_showPulse); }},
      {"wavelength",
       K::kSlider,
       kPulse,
       "",
       "Wavelength (nm):",
       "nm",
       500,
       2000,
       {},
       "The centre wavelength; with \"Link to pulse wavelength\" pressed it also moves the CCD "
       "frequency span",
       "Centre wavelength of the light pulse, in nm.",
       &Simulation::SetWavelength,
       [](const Simulation& s) { return RoundToSlider(s.m_wavelength); }},
      {"bandwidth",
       K::kSlider,
       kPulse,
       "",
       "Bandwidth (nm):",
       "nm",
       10,
       400,
       {},
       "With \"Link to pulse wavelength\" pressed the CCD frequency span follows it (2.5 "
       "times the pulse's angular bandwidth), and the CCD array elements follow the span",
       "Bandwidth of the light pulse, in nm: the wider, the shorter the pulse.",
       &Simulation::SetBandwidth,
       [](const Simulation& s) { return RoundToSlider(s.m_bandwidth); }},
      {"showMeasurement",
       K::kCheckBox,
       kOct,
       "",
       "Display OCT measurement",
       "",
       0,
       1,
       {},
       "Shows the measured scatter and the interference spectrum (magenta); nothing is "
       "recomputed",
       "Shows or hides the measured curves, drawn in magenta.",
       &Simulation::SetShowMeasurement,
       [](const Simulation& s) { return Flag(s.m_showMeasurement); }},
      {"octType",
       K::kRadioBox,
       kOct,
       "",
       "OCT type",
       "",
       0,
       1,
       {"&Time", "&Spectral"},
       "0 is time-domain OCT: a mirror scan computed point by point, which --scan runs to "
       "its end; 1 is spectral-domain OCT, measured at once",
       "How the instrument measures: a time-domain scan of the reference mirror over depth, or a "
       "spectral-domain spectrometer read at once.",
       &Simulation::SetOctType,
       [](const Simulation& s) { return s.m_octType; }},
      {"noiseLevel",
       K::kSlider,
       kOct,
       "",
       "Measurement noise (dB):",
       "dB",
       -100,
       0,
       {},
       "",
       "Noise level of the measurement, in dB.",
       &Simulation::SetNoiseLevel,
       [](const Simulation& s) { return RoundToSlider(s.m_noiseLevel); }},
      {"imagingDepth",
       K::kSlider,
       kOct,
       kTimeDomain,
       "Imaging depth (microns):",
       "microns",
       100,
       2000,
       {},
       "How deep the time-domain scan reaches; with its link pressed it sets the material "
       "depth too",
       "Depth that the time-domain scan covers, in microns.",
       &Simulation::SetImagingDepth,
       [](const Simulation& s) { return RoundToSlider(s.m_imagingDepth); }},
      {"linkImagingDepth",
       K::kToggle,
       kOct,
       kTimeDomain,
       "Link to material depth",
       "",
       0,
       1,
       {},
       "Pressed: the imaging depth follows the material depth, and setting the imaging "
       "depth sets the material depth",
       "While pressed, the imaging depth (microns) follows the material depth.",
       &Simulation::SetLinkImagingDepth,
       [](const Simulation& s) { return Flag(s.m_linkImagingDepth); }},
      {"ccdElements",
       K::kSlider,
       kOct,
       kSpectral,
       "CCD array elements:",
       "",
       50,
       2000,
       {},
       "An odd value stores the even number below; with its link pressed it sets the "
       "material depth to the depth the elements span, from which the count is derived again",
       "Number of elements of the spectrometer's CCD array, an even count.",
       &Simulation::SetCcdElements,
       [](const Simulation& s) { return s.m_ccdElements; }},
      {"linkCcdElements",
       K::kToggle,
       kOct,
       kSpectral,
       "Link to material depth",
       "",
       0,
       1,
       {},
       "Pressed: the CCD array elements follow the material depth and the span, and setting "
       "the elements sets the material depth",
       "While pressed, the number of CCD elements follows the material depth, so that the measured "
       "depth range (microns) just covers it.",
       &Simulation::SetLinkCcdElements,
       [](const Simulation& s) { return Flag(s.m_linkCcdElements); }},
      {"ccdSpan",
       K::kSlider,
       kOct,
       kSpectral,
       "CCD frequency span (THz):",
       "THz",
       10,
       800,
       {},
       "Takes effect only with \"Link to pulse wavelength\" released; the window disables "
       "the slider while it is pressed",
       "Frequency span that the CCD array covers, in THz.",
       &Simulation::SetCcdSpan,
       [](const Simulation& s) { return RoundToSlider(s.m_ccdSpan); }},
      {"linkCcdSpan",
       K::kToggle,
       kOct,
       kSpectral,
       "Link to pulse wavelength",
       "",
       0,
       1,
       {},
       "Pressed: the CCD frequency span follows the pulse bandwidth and its slider is "
       "disabled",
       "While pressed, the CCD frequency span (THz) follows the pulse bandwidth, 2.5 times wider.",
       &Simulation::SetLinkCcdSpan,
       [](const Simulation& s) { return Flag(s.m_linkCcdSpan); }},
      {"spreadOver",
       K::kRadioBox,
       kOct,
       kSpectral,
       "Spread over",
       "",
       0,
       1,
       {"&Length", "&Freq"},
       "How the CCD elements are spaced: 0 evenly in wavelength (the spectrum is then "
       "resampled), 1 evenly in frequency",
       "Whether the CCD elements are spaced evenly in wavelength (nm) or in frequency (THz).",
       &Simulation::SetSpreadOver,
       [](const Simulation& s) { return s.m_spreadOver; }},
      {"dividePulse",
       K::kCheckBox,
       kOct,
       kSpectral,
       "Divide by pulse spectrum",
       "",
       0,
       1,
       {},
       "Divides the measured spectrum by the pulse spectrum before the transform",
       "Divides the measured spectrum by the pulse spectrum before the transform to depth.",
       &Simulation::SetDividePulse,
       [](const Simulation& s) { return Flag(s.m_dividePulse); }},
  };
  return controls;
}

const Control* FindControl(const std::string& name) {
  for (const Control& control : Controls()) {
    if (name == control.name) return &control;
  }
  return nullptr;
}

bool ApplyAssignment(Simulation& sim, const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = assignment.substr(0, eq);
  const std::string text = assignment.substr(eq + 1);
  if (name == RefractiveIndexControl().name) return sim.SetRefractiveIndex(text);
  const Control* control = FindControl(name);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (!control || text.empty() || *end != '\0' || value < control->minimum ||
      value > control->maximum) {
    return false;
  }
  (sim.*(control->apply))(static_cast<int>(value));
  return true;
}

const TextControl& RefractiveIndexControl() {
  static const TextControl control = {
      "refractiveIndex",
      kMaterial,
      "showMaterial",
      "Refractive index:",
      "Text that does not read as a number in range is refused and the index kept",
      "Refractive index of the material (no unit), which slows the light and shortens the depth "
      "step in it: from 0.01 to 3, applied when Enter is pressed."};
  return control;
}

std::string ChoiceText(const char* choice) {
  std::string text;
  for (const char* c = choice; *c; ++c) {
    if (*c != '&') text += *c;
  }
  return text;
}
