#include "sim/controls.h"

#include "sim/link_rules.h"
#include "sim/translatable.h"

namespace {
const char* const kMaterial = N_("Material");
const char* const kPulse = N_("Pulse");
const char* const kOct = N_("OCT");
const char* const kTimeDomain = N_("Time-Domain OCT");
const char* const kSpectral = N_("Spectral OCT");

int Flag(bool value) {
  return value ? 1 : 0;
}
}  // namespace

const std::vector<Control>& Controls() {
  using K = ControlKind;
  static const std::vector<Control> controls = {
      {.name = "showMaterial",
       .kind = K::kCheckBox,
       .page = kMaterial,
       .label = N_("Display material"),
       .effect =
           "Shows the actual scatter (yellow) and the scatter spectrum; nothing is recomputed",
       .tip = N_("Shows or hides the material's scatter curves, drawn in yellow."),
       .apply = &Simulation::SetShowMaterial,
       .position = [](const Simulation& s) { return Flag(s.m_showMaterial); }},
      {.name = "refractiveIndex",
       .kind = K::kText,
       .page = kMaterial,
       .label = N_("Refractive index:"),
       .effect = "Text that does not read as a number in range is refused and the index kept",
       .tip = N_("Refractive index of the material (no unit), which slows the light and shortens "
                 "the depth step in it: from 0.01 to 3, applied when Enter is pressed."),
       .applyText = &Simulation::SetRefractiveIndex,
       .number = [](const Simulation& s) { return s.m_refractiveIndex; }},
      {.name = "featureWidth",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Feature width (microns):"),
       .unit = N_("microns"),
       .minimum = 1,
       .maximum = 100,
       .tip = N_("Width of each scattering feature of the material, in microns."),
       .apply = &Simulation::SetFeatureWidth,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_featureWidth); }},
      {.name = "featureSpacing",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Feature spacing factor:"),
       .unit = N_("feature widths"),
       .minimum = 3,
       .maximum = 100,
       .tip = N_("Period of the material's scattering features, in feature widths."),
       .apply = &Simulation::SetFeatureSpacing,
       .position = [](const Simulation& s) { return s.m_featureSpacing; }},
      {.name = "featureStrength",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Feature strength (dB):"),
       .unit = N_("dB"),
       .minimum = 0,
       .maximum = 100,
       .tip = N_("Strength of the material's features above its background scatter, in dB."),
       .apply = &Simulation::SetFeatureStrength,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_featureStrength); }},
      {.name = "attenuation",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Material attenuation (dB/mm):"),
       .unit = N_("dB/mm"),
       .minimum = 0,
       .maximum = 200,
       .tip = N_("How much the material weakens the light with depth, in dB/mm."),
       .apply = &Simulation::SetAttenuation,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_attenuation); }},
      {.name = "materialDepth",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Material depth (microns):"),
       .unit = N_("microns"),
       .minimum = 100,
       .maximum = 2000,
       .effect = "With their links on, the imaging depth and the CCD array elements follow it",
       .tip = N_("Depth of the simulated material, in microns."),
       .linked = LinkedSlider::kMaterialDepth,
       .apply = &Simulation::SetMaterialDepth,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_materialDepth); }},
      {.name = "showPulse",
       .kind = K::kCheckBox,
       .page = kPulse,
       .label = N_("Display pulse"),
       .effect = "Shows the pulse (cyan) and its spectrum; nothing is recomputed",
       .tip = N_("Shows or hides the light pulse and its spectrum, drawn in cyan."),
       .apply = &Simulation::SetShowPulse,
       .position = [](const Simulation& s) { return Flag(s.m_showPulse); }},
      {.name = "wavelength",
       .kind = K::kSlider,
       .page = kPulse,
       .label = N_("Wavelength (nm):"),
       .unit = N_("nm"),
       .minimum = 500,
       .maximum = 2000,
       .effect = "The centre wavelength; with \"Link to pulse wavelength\" pressed it also moves "
                 "the CCD frequency span",
       .tip = N_("Centre wavelength of the light pulse, in nm."),
       .apply = &Simulation::SetWavelength,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_wavelength); }},
      {.name = "bandwidth",
       .kind = K::kSlider,
       .page = kPulse,
       .label = N_("Bandwidth (nm):"),
       .unit = N_("nm"),
       .minimum = 10,
       .maximum = 400,
       .effect = "With \"Link to pulse wavelength\" pressed the CCD frequency span follows it (2.5 "
                 "times the pulse's angular bandwidth), and the CCD array elements follow the span",
       .tip = N_("Bandwidth of the light pulse, in nm: the wider, the shorter the pulse."),
       .apply = &Simulation::SetBandwidth,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_bandwidth); }},
      {.name = "showMeasurement",
       .kind = K::kCheckBox,
       .page = kOct,
       .label = N_("Display OCT measurement"),
       .effect = "Shows the measured scatter and the interference spectrum (magenta); nothing is "
                 "recomputed",
       .tip = N_("Shows or hides the measured curves, drawn in magenta."),
       .apply = &Simulation::SetShowMeasurement,
       .position = [](const Simulation& s) { return Flag(s.m_showMeasurement); }},
      {.name = "octType",
       .kind = K::kRadioBox,
       .page = kOct,
       .label = N_("OCT type"),
       .choices = {N_("&Time"), N_("&Spectral")},
       .effect = "0 is time-domain OCT: a mirror scan computed point by point, which --scan runs "
                 "to its end; 1 is spectral-domain OCT, measured at once",
       .tip = N_("How the instrument measures: a time-domain scan of the reference mirror over "
                 "depth, or a spectral-domain spectrometer read at once."),
       .apply = &Simulation::SetOctType,
       .position = [](const Simulation& s) { return s.m_octType; }},
      {.name = "noiseLevel",
       .kind = K::kSlider,
       .page = kOct,
       .label = N_("Measurement noise (dB):"),
       .unit = N_("dB"),
       .minimum = -100,
       .maximum = 0,
       .tip = N_("Noise level of the measurement, in dB."),
       .apply = &Simulation::SetNoiseLevel,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_noiseLevel); }},
      {.name = "imagingDepth",
       .kind = K::kSlider,
       .page = kOct,
       .group = kTimeDomain,
       .label = N_("Imaging depth (microns):"),
       .unit = N_("microns"),
       .minimum = 100,
       .maximum = 2000,
       .effect = "How deep the time-domain scan reaches; with its link pressed it sets the "
                 "material depth too",
       .tip = N_("Depth that the time-domain scan covers, in microns."),
       .linked = LinkedSlider::kImagingDepth,
       .apply = &Simulation::SetImagingDepth,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_imagingDepth); }},
      {.name = "linkImagingDepth",
       .kind = K::kToggle,
       .page = kOct,
       .group = kTimeDomain,
       .label = N_("Link to material depth"),
       .effect = "Pressed: the imaging depth follows the material depth, and setting the imaging "
                 "depth sets the material depth",
       .tip = N_("While pressed, the imaging depth (microns) follows the material depth."),
       .apply = &Simulation::SetLinkImagingDepth,
       .position = [](const Simulation& s) { return Flag(s.m_linkImagingDepth); }},
      {.name = "ccdElements",
       .kind = K::kSlider,
       .page = kOct,
       .group = kSpectral,
       .label = N_("CCD array elements:"),
       .minimum = 50,
       .maximum = 2000,
       .effect =
           "An odd value stores the even number below; with its link pressed it sets the material "
           "depth to the depth the elements span, from which the count is derived again",
       .tip = N_("Number of elements of the spectrometer's CCD array, an even count."),
       .linked = LinkedSlider::kCcdElements,
       .apply = &Simulation::SetCcdElements,
       .position = [](const Simulation& s) { return s.m_ccdElements; }},
      {.name = "linkCcdElements",
       .kind = K::kToggle,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Link to material depth"),
       .effect = "Pressed: the CCD array elements follow the material depth and the span, and "
                 "setting the elements sets the material depth",
       .tip = N_("While pressed, the number of CCD elements follows the material depth, so that "
                 "the measured depth range (microns) just covers it."),
       .apply = &Simulation::SetLinkCcdElements,
       .position = [](const Simulation& s) { return Flag(s.m_linkCcdElements); }},
      {.name = "ccdSpan",
       .kind = K::kSlider,
       .page = kOct,
       .group = kSpectral,
       .label = N_("CCD frequency span (THz):"),
       .unit = N_("THz"),
       .minimum = 10,
       .maximum = 800,
       .effect = "Takes effect only with \"Link to pulse wavelength\" released; the window "
                 "disables the slider while it is pressed",
       .tip = N_("Frequency span that the CCD array covers, in THz."),
       .linked = LinkedSlider::kCcdSpan,
       .apply = &Simulation::SetCcdSpan,
       .position = [](const Simulation& s) { return RoundToSlider(s.m_ccdSpan); }},
      {.name = "linkCcdSpan",
       .kind = K::kToggle,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Link to pulse wavelength"),
       .effect =
           "Pressed: the CCD frequency span follows the pulse bandwidth and its slider is disabled",
       .tip = N_("While pressed, the CCD frequency span (THz) follows the pulse bandwidth, 2.5 "
                 "times wider."),
       .apply = &Simulation::SetLinkCcdSpan,
       .position = [](const Simulation& s) { return Flag(s.m_linkCcdSpan); }},
      {.name = "spreadOver",
       .kind = K::kRadioBox,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Spread over"),
       .choices = {N_("&Length"), N_("&Freq")},
       .effect = "How the CCD elements are spaced: 0 evenly in wavelength (the spectrum is then "
                 "resampled), 1 evenly in frequency",
       .tip = N_(
           "Whether the CCD elements are spaced evenly in wavelength (nm) or in frequency (THz)."),
       .apply = &Simulation::SetSpreadOver,
       .position = [](const Simulation& s) { return s.m_spreadOver; }},
      {.name = "dividePulse",
       .kind = K::kCheckBox,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Divide by pulse spectrum"),
       .effect = "Divides the measured spectrum by the pulse spectrum before the transform",
       .tip =
           N_("Divides the measured spectrum by the pulse spectrum before the transform to depth."),
       .apply = &Simulation::SetDividePulse,
       .position = [](const Simulation& s) { return Flag(s.m_dividePulse); }},
  };
  return controls;
}

const Control* FindControl(const std::string& name) {
  for (const Control& control : Controls()) {
    if (name == control.name) return &control;
  }
  return nullptr;
}

std::string ChoiceText(const char* choice) {
  std::string text;
  for (const char* c = choice; *c; ++c) {
    if (*c != '&') text += *c;
  }
  return text;
}
