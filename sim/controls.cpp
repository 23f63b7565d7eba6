#include "sim/controls.h"

#include <type_traits>
#include <utility>

#include "sim/link_rules.h"
#include "sim/translatable.h"

namespace {
const char* const kMaterial = N_("Material");
const char* const kPulse = N_("Pulse");
const char* const kOct = N_("OCT");
const char* const kTimeDomain = N_("Time-Domain OCT");
const char* const kSpectral = N_("Spectral OCT");
const char* const kEffects = N_("Effects");
const char* const kSpectrometer = N_("Spectrometer");
const char* const kDispersion = N_("Dispersion");
const char* const kBScanGroup = N_("B-scan");
const char* const kDetector = N_("Detector signal");
const char* const kNoise = N_("Noise");

// The program's own table, and a test's scratch table while one lives.
const std::vector<Control>& ProgramControls();
const std::vector<Control>* g_scratch = nullptr;
}  // namespace

const std::vector<Control>& Controls() {
  return g_scratch ? *g_scratch : ProgramControls();
}

namespace {
const std::vector<Control>& ProgramControls() {
  using K = ControlKind;
  static const std::vector<Control> controls = {
      {.name = "showMaterial",
       .kind = K::kCheckBox,
       .page = kMaterial,
       .label = N_("Display material"),
       .effect =
           "Shows the actual scatter (yellow) and the scatter spectrum; nothing is recomputed",
       .tip = N_("Shows or hides the material's scatter curves, drawn in yellow."),
       .field = &Simulation::m_showMaterial,
       .display = true,
       .apply = &Simulation::SetShowMaterial},
      {.name = "refractiveIndex",
       .kind = K::kText,
       .page = kMaterial,
       .label = N_("Refractive index:"),
       .effect = "Text that does not read as a number in range is refused and the index kept",
       .tip = N_("Refractive index of the material (no unit), which slows the light and shortens "
                 "the depth step in it: from 0.01 to 3, applied when Enter is pressed."),
       .field = &Simulation::m_refractiveIndex,
       .applyText = &Simulation::SetRefractiveIndex},
      {.name = "featureWidth",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Feature width (microns):"),
       .unit = N_("microns"),
       .minimum = 1,
       .maximum = 100,
       .tip = N_("Width of each scattering feature of the material, in microns."),
       .field = &Simulation::m_featureWidth,
       .apply = &Simulation::SetFeatureWidth},
      {.name = "featureSpacing",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Feature spacing factor:"),
       .unit = N_("feature widths"),
       .minimum = 3,
       .maximum = 100,
       .tip = N_("Period of the material's scattering features, in feature widths."),
       .field = &Simulation::m_featureSpacing,
       .apply = &Simulation::SetFeatureSpacing},
      {.name = "featureStrength",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Feature strength (dB):"),
       .unit = N_("dB"),
       .minimum = 0,
       .maximum = 100,
       .tip = N_("Strength of the material's features above its background scatter, in dB."),
       .field = &Simulation::m_featureStrength,
       .apply = &Simulation::SetFeatureStrength},
      {.name = "attenuation",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Material attenuation (dB/mm):"),
       .unit = N_("dB/mm"),
       .minimum = 0,
       .maximum = 200,
       .tip = N_("How much the material weakens the light with depth, in dB/mm."),
       .field = &Simulation::m_attenuation,
       .apply = &Simulation::SetAttenuation},
      {.name = "materialDepth",
       .kind = K::kSlider,
       .page = kMaterial,
       .label = N_("Material depth (microns):"),
       .unit = N_("microns"),
       .minimum = 100,
       .maximum = 2000,
       .effect = "With their links on, the imaging depth and the CCD array elements follow it",
       .tip = N_("Depth of the simulated material, in microns."),
       .field = &Simulation::m_materialDepth,
       .linked = LinkedSlider::kMaterialDepth,
       .apply = &Simulation::SetMaterialDepth},
      {.name = "showPulse",
       .kind = K::kCheckBox,
       .page = kPulse,
       .label = N_("Display pulse"),
       .effect = "Shows the pulse (cyan) and its spectrum; nothing is recomputed",
       .tip = N_("Shows or hides the light pulse and its spectrum, drawn in cyan."),
       .field = &Simulation::m_showPulse,
       .display = true,
       .apply = &Simulation::SetShowPulse},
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
       .field = &Simulation::m_wavelength,
       .apply = &Simulation::SetWavelength},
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
       .field = &Simulation::m_bandwidth,
       .apply = &Simulation::SetBandwidth},
      {.name = "showMeasurement",
       .kind = K::kCheckBox,
       .page = kOct,
       .label = N_("Display OCT measurement"),
       .effect = "Shows the measured scatter and the interference spectrum (magenta); nothing is "
                 "recomputed",
       .tip = N_("Shows or hides the measured curves, drawn in magenta."),
       .field = &Simulation::m_showMeasurement,
       .display = true,
       .apply = &Simulation::SetShowMeasurement},
      {.name = "octType",
       .kind = K::kRadioBox,
       .page = kOct,
       .label = N_("OCT type"),
       .choices = {N_("&Time"), N_("&Spectral")},
       .effect = "0 is time-domain OCT: a mirror scan computed point by point, which --scan runs "
                 "to its end; 1 is spectral-domain OCT, measured at once",
       .tip = N_("How the instrument measures: a time-domain scan of the reference mirror over "
                 "depth, or a spectral-domain spectrometer read at once."),
       .field = &Simulation::m_octType,
       .apply = &Simulation::SetOctType},
      {.name = "noiseLevel",
       .kind = K::kSlider,
       .page = kOct,
       .label = N_("Measurement noise (dB):"),
       .unit = N_("dB"),
       .minimum = -100,
       .maximum = 0,
       .tip = N_("Noise level of the measurement, in dB."),
       .field = &Simulation::m_noiseLevel,
       .apply = &Simulation::SetNoiseLevel},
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
       .field = &Simulation::m_imagingDepth,
       .linked = LinkedSlider::kImagingDepth,
       .apply = &Simulation::SetImagingDepth},
      {.name = "linkImagingDepth",
       .kind = K::kToggle,
       .page = kOct,
       .group = kTimeDomain,
       .label = N_("Link to material depth"),
       .effect = "Pressed: the imaging depth follows the material depth, and setting the imaging "
                 "depth sets the material depth",
       .tip = N_("While pressed, the imaging depth (microns) follows the material depth."),
       .which = N_("Imaging depth"),
       .field = &Simulation::m_linkImagingDepth,
       .apply = &Simulation::SetLinkImagingDepth},
      {.name = "realTimeScan",
       .kind = K::kCheckBox,
       .page = kOct,
       .group = kTimeDomain,
       .label = N_("Scan in real time"),
       .effect = "Checked: the window and the page spread the time-domain scan over 5 seconds, "
                 "point by point; the finished scan is the same, and --scan runs it at once",
       .tip = N_("Spreads the time-domain scan over five seconds, so that the mirror is seen "
                 "moving point by point, instead of scanning as fast as possible."),
       .field = &Simulation::m_realTimeScan,
       .display = true},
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
       .field = &Simulation::m_ccdElements,
       .linked = LinkedSlider::kCcdElements,
       .apply = &Simulation::SetCcdElements},
      {.name = "linkCcdElements",
       .kind = K::kToggle,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Link to material depth"),
       .effect = "Pressed: the CCD array elements follow the material depth and the span, and "
                 "setting the elements sets the material depth",
       .tip = N_("While pressed, the number of CCD elements follows the material depth, so that "
                 "the measured depth range (microns) just covers it."),
       .which = N_("CCD array elements"),
       .field = &Simulation::m_linkCcdElements,
       .apply = &Simulation::SetLinkCcdElements},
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
       .field = &Simulation::m_ccdSpan,
       .linked = LinkedSlider::kCcdSpan,
       .apply = &Simulation::SetCcdSpan},
      {.name = "linkCcdSpan",
       .kind = K::kToggle,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Link to pulse wavelength"),
       .effect =
           "Pressed: the CCD frequency span follows the pulse bandwidth and its slider is disabled",
       .tip = N_("While pressed, the CCD frequency span (THz) follows the pulse bandwidth, 2.5 "
                 "times wider."),
       .fitLabel = true,
       .field = &Simulation::m_linkCcdSpan,
       .apply = &Simulation::SetLinkCcdSpan},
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
       .field = &Simulation::m_spreadOver,
       .apply = &Simulation::SetSpreadOver},
      {.name = "dividePulse",
       .kind = K::kCheckBox,
       .page = kOct,
       .group = kSpectral,
       .label = N_("Divide by pulse spectrum"),
       .effect = "Divides the measured spectrum by the pulse spectrum before the transform",
       .tip =
           N_("Divides the measured spectrum by the pulse spectrum before the transform to depth."),
       .field = &Simulation::m_dividePulse,
       .apply = &Simulation::SetDividePulse},
      {.name = "elementFill",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kSpectrometer,
       .label = N_("Element fill (%):"),
       .unit = N_("%"),
       .minimum = 0,
       .maximum = 100,
       .effect = "Spectral-domain only: each element averages the spectrum over its width, so "
                 "deeper reflectors are measured weaker; 0 samples the spectrum at points",
       .tip = N_("Width of each CCD element as a percentage (%) of the element spacing: the "
                 "wider, the faster the sensitivity falls with depth."),
       .field = &Simulation::m_elementFill},
      {.name = "spectrometerResolution",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kSpectrometer,
       .label = N_("Optical resolution (%):"),
       .unit = N_("%"),
       .minimum = 0,
       .maximum = 400,
       .effect = "Spectral-domain only: the Gaussian FWHM of the spectrometer's optical blur, "
                 "which weakens deeper reflectors; 0 is ideal optics",
       .tip = N_("Width (FWHM) of the spectrometer's optical blur as a percentage (%) of the "
                 "element spacing: the wider, the faster the sensitivity falls with depth."),
       .field = &Simulation::m_spectrometerResolution},
      {.name = "dispersion",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kDispersion,
       .label = N_("Material dispersion (fs²/mm):"),
       .unit = N_("fs²/mm"),
       .minimum = -5000,
       .maximum = 5000,
       .effect = "Spectral-domain only: the material's dispersion, against a reference arm "
                 "without it, which widens each peak the more the deeper it lies; 0 is none",
       .tip = N_("Group-velocity dispersion of the material, in fs²/mm, which the reference arm "
                 "lacks: it widens the measured peaks more the deeper they lie."),
       .field = &Simulation::m_dispersion},
      {.name = "dispersionCompensation",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kDispersion,
       .label = N_("Compensated depth (microns):"),
       .unit = N_("microns"),
       .minimum = 0,
       .maximum = 2000,
       .effect = "Spectral-domain only: the depth whose dispersion is taken off the measured "
                 "spectrum before its transform, sharpening the peaks there; 0 compensates none",
       .tip = N_("Depth, in microns, whose dispersion the measurement removes from the spectrum "
                 "before the transform: peaks there are sharp again; 0 removes none."),
       .field = &Simulation::m_dispersionCompensation},
      {.name = "noiseModel",
       .kind = K::kRadioBox,
       .page = kEffects,
       .group = kNoise,
       .label = N_("Noise model"),
       .choices = {N_("&Uniform"), N_("&Shot")},
       .effect = "0 is the uniform noise of \"Measurement noise (dB):\"; 1 is shot noise, the "
                 "spread of the photons counted from the source power, reference reflectivity "
                 "and exposure time below",
       .tip = N_("Which noise the detector adds: the uniform level of the OCT page, or the shot "
                 "noise of the photons it counts."),
       .field = &Simulation::m_noiseModel},
      {.name = "sourcePower",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kNoise,
       .label = N_("Source power (µW):"),
       .unit = N_("µW"),
       .minimum = 1,
       .maximum = 100000,
       .effect = "With noiseModel=1: the light on the sample; ten times the power, 10 dB more "
                 "sensitivity",
       .tip = N_("Power of the light on the sample, in microwatts (µW): the more photons, the "
                 "lower the shot noise."),
       .field = &Simulation::m_sourcePower},
      {.name = "referenceReflectivity",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kNoise,
       .label = N_("Reference reflectivity (%):"),
       .unit = N_("%"),
       .minimum = 1,
       .maximum = 100,
       .effect = "With noiseModel=1: the share of its light the reference mirror returns; it "
                 "matters only where the sample's own light rivals it",
       .tip = N_("Share of the light, as a percentage (%), that the reference mirror returns: "
                 "the shot noise is the reference's unless the sample is as bright."),
       .field = &Simulation::m_referenceReflectivity},
      {.name = "exposureTime",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kNoise,
       .label = N_("Exposure time (µs):"),
       .unit = N_("µs"),
       .minimum = 1,
       .maximum = 10000,
       .effect = "With noiseModel=1: how long the spectrometer counts one spectrum; a time-domain "
                 "scan spreads the same time over its points",
       .tip = N_("Time, in microseconds (µs), the detector counts photons for one spectrum, or "
                 "for a whole time-domain scan."),
       .field = &Simulation::m_exposureTime},
      {.name = "bScan",
       .kind = K::kCheckBox,
       .page = kEffects,
       .group = kBScanGroup,
       .label = N_("Show B-scan"),
       .effect = "Scans a beam across a phantom of curved layers, measuring each line as the "
                 "bottom graph, and shows the image in dB",
       .tip = N_("Scans the beam across a phantom of curved layers of scatterers and shows the "
                 "image of its A-scans in dB: speckle and lateral resolution."),
       .field = &Simulation::m_bScan},
      {.name = "lateralPositions",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kBScanGroup,
       .label = N_("Lateral positions:"),
       .minimum = 64,
       .maximum = 512,
       .effect = "The A-scans across the B-scan's 1 mm phantom",
       .tip = N_("Number of A-scans across the 1 mm wide phantom of the B-scan."),
       .field = &Simulation::m_lateralPositions},
      {.name = "beamWaist",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kBScanGroup,
       .label = N_("Beam waist (microns):"),
       .unit = N_("microns"),
       .minimum = 2,
       .maximum = 50,
       .effect = "The Gaussian beam's radius at its focus, halfway down the material: the "
                 "B-scan's lateral resolution",
       .tip = N_("Radius, in microns, of the Gaussian beam at its focus halfway down the "
                 "material: the narrower, the finer the B-scan's lateral detail."),
       .field = &Simulation::m_beamWaist},
      {.name = "scattererDensity",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kBScanGroup,
       .label = N_("Scatterers (per mm²):"),
       .unit = N_("per mm²"),
       .minimum = 100,
       .maximum = 100000,
       .effect = "The phantom's point scatterers per square millimetre of the B-scan's plane",
       .tip = N_("Number of point scatterers per mm² of the B-scan's plane in the phantom's "
                 "layers."),
       .field = &Simulation::m_scattererDensity},
      {.name = "fullDetector",
       .kind = K::kCheckBox,
       .page = kEffects,
       .group = kDetector,
       .label = N_("DC and autocorrelation terms"),
       .effect = "Spectral-domain only: adds the reference's own power, a peak at zero delay, and "
                 "the scatterers' beating with each other, peaks at their separations",
       .tip = N_("Adds to the detector signal the reference arm's own power and the light of the "
                 "scatterers beating with each other: peaks at zero delay and at the features' "
                 "separations."),
       .field = &Simulation::m_fullDetector},
      {.name = "referenceDepth",
       .kind = K::kSlider,
       .page = kEffects,
       .group = kDetector,
       .label = N_("Reference depth (microns):"),
       .unit = N_("microns"),
       .minimum = 0,
       .maximum = 2000,
       .effect = "Spectral-domain only: where the zero delay sits in the material, at most its "
                 "depth; the features above it have negative delays and fold onto the others",
       .tip = N_("Depth in the material, in microns, at which the reference arm's path matches "
                 "the sample's: features above it have negative delays; 0 is the surface."),
       .field = &Simulation::m_referenceDepth},
      {.name = "negativeDelays",
       .kind = K::kCheckBox,
       .page = kEffects,
       .group = kDetector,
       .label = N_("Show negative delays"),
       .effect = "Spectral-domain only: the measured scatter covers the negative delays too, "
                 "where the mirror image of every feature shows",
       .tip = N_("Extends the measured scatter to negative delays, where the transform of the "
                 "real spectrum shows the mirror image of every feature."),
       .field = &Simulation::m_negativeDelays},
  };
  return controls;
}
}  // namespace

// Searches the rows in order, which is cheap for a table of about twenty. The key is the name and
// not the label, because labels repeat: "Link to material depth" stands on two rows.
const Control* FindControl(const std::string& name) {
  // Iterating by reference is essential, since the address returned below must be that of the row
  // in the table. With a copy it would dangle as soon as the loop moved on.
  for (const Control& control : Controls()) {
    // This compares the characters, not the pointers, and is exact and case-sensitive:
    // "wavelength" matches, "Wavelength" and "m_wavelength" do not. If two rows shared a name, the
    // later one could never be found.
    if (name == control.name) return &control;
  }
  // An unknown or empty name ends here, so test the result before using it. The caller does not
  // own a pointer it gets and must not delete it.
  return nullptr;
}

// Takes one entry of a row's choices, which must not be null. Rows other than radio boxes leave
// both entries null, so check the kind or the pointer first.
std::string ChoiceText(const char* choice) {
  std::string text;
  // Going byte by byte is fine for UTF-8 text too, because the byte of '&' never occurs inside a
  // multi-byte character. An empty choice gives an empty string.
  for (const char* c = choice; *c; ++c) {
    // Each '&' is dropped wherever it stands, so "&Length" becomes "Length". A doubled "&&", which
    // toolkits commonly show as one literal ampersand, would vanish entirely, so a choice that
    // needs a visible '&' cannot pass through here.
    if (*c != '&') text += *c;
  }
  return text;
}

int ControlPosition(const Control& control, const Simulation& s) {
  return std::visit(
      [&s](auto field) {
        const auto value = s.*field;
        if constexpr (std::is_same_v<decltype(value), const double>) {
          return RoundToSlider(value);
        } else {
          return static_cast<int>(value);
        }
      },
      control.field);
}

double ControlNumber(const Control& control, const Simulation& s) {
  return std::visit([&s](auto field) { return static_cast<double>(s.*field); }, control.field);
}

void CopyControlField(const Control& control, const Simulation& from, Simulation& to) {
  std::visit([&](auto field) { to.*field = from.*field; }, control.field);
}

ScratchControls::ScratchControls(std::vector<Control> table)
    : m_table(std::move(table)), m_previous(g_scratch) {
  g_scratch = &m_table;
}

ScratchControls::~ScratchControls() {
  g_scratch = m_previous;
}
