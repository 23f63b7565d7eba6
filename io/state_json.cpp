#include "io/state_json.h"

#include "io/json_writer.h"
#include "sim/signal_processing.h"
#include "version.h"

namespace {

// How the window turns an array into a curve: its x array and count, how its samples are laid
// out, and the plotted values, so a reader can draw the same picture. A curve of no graph has
// a note in place of plotX.
struct CurveInfo {
  const char* name;
  const char* x;
  const char* count;
  const char* layout;
  const char* graph;
  const char* plotX;
  const char* plotY;
  const char* shownBy;
};

const char kReal[] = "real";
const char kInterleaved[] = "interleaved complex: re0,im0,re1,im1,... (2 x count values)";
const char kDepthMicrons[] = "1e6 * x, depth in microns";
const char kThz[] = "x / (2 pi 1e12), frequency in THz";
const char kMagnitudeDb[] = "10 * log10(|y|), dB";

const CurveInfo kCurves[] = {
    {"pulse", "pulseAxis", "pulseCount", kReal, "Pulse", kDepthMicrons, "y, linear level",
     "showPulse"},
    {"pulseSpectrum", "frequencyAxis", "spectrumCount", kReal, "Spectra", kThz, kMagnitudeDb,
     "showPulse"},
    {"scatterSpectrum", "frequencyAxis", "spectrumCount", kReal, "Spectra", kThz, kMagnitudeDb,
     "showMaterial"},
    {"interferenceSpectrum", "frequencyAxis", "spectrumCount", kReal, "Spectra", kThz, kMagnitudeDb,
     "showMeasurement"},
    {"scatter", "materialAxis", "materialCount", kInterleaved, "Actual and measured scatter",
     kDepthMicrons, "10 * log10(re^2 + im^2), dB", "showMaterial"},
    {"measuredScatter", "measureAxis", "measureCount", kReal, "Actual and measured scatter",
     kDepthMicrons, kMagnitudeDb, "showMeasurement"},
    {"measureWindow", "measureWindowAxis", "", kReal, "",
     "the transform's input grid in rad/s: frequencyAxis when spreadOver is 1, else the even "
     "grid the CCD spectrum is resampled to; not drawn by the window",
     "", ""},
};

// The unit of every number in the object; "1" for plain numbers and ratios.
const std::pair<const char*, const char*> kUnits[] = {
    {"octType", "selection"},
    {"spreadOver", "selection"},
    {"pulseCount", "samples"},
    {"materialCount", "samples"},
    {"measureCount", "samples"},
    {"spectrumCount", "samples"},
    {"tdPoint", "depth points"},
    {"lightSpeed", "m/s"},
    {"refractiveIndex", "1"},
    {"featureWidth", "um"},
    {"featureSpacing", "feature widths"},
    {"featureStrength", "dB"},
    {"attenuation", "dB/mm"},
    {"materialDepth", "um"},
    {"wavelength", "nm"},
    {"bandwidth", "nm"},
    {"noiseLevel", "dB"},
    {"imagingDepth", "um"},
    {"pulseSamples", "samples"},
    {"ccdElements", "elements"},
    {"ccdSpan", "THz"},
    {"centreFrequency", "rad/s"},
    {"angularBandwidth", "rad/s"},
    {"spectralWidth", "rad/s"},
    {"materialStepGain", "1 (amplitude factor per depthStep)"},
    {"measureStepGain", "1 (amplitude factor per measureStep)"},
    {"depthStep", "m"},
    {"frequencyStep", "rad/s"},
    {"pulseStep", "m"},
    {"inverseFrequencyStep", "s/rad"},
    {"measureStep", "m"},
    {"materialAxis", "m"},
    {"measureAxis", "m"},
    {"pulseAxis", "m"},
    {"frequencyAxis", "rad/s"},
    {"measureWindowAxis", "rad/s"},
    {"pulse", "1 (field amplitude)"},
    {"pulseSpectrum", "1 (power spectrum, peak 1)"},
    {"scatter", "1 (complex amplitude)"},
    {"scatterSpectrum", "1 (power spectrum, in units of the pulseSpectrum peak)"},
    {"interferenceSpectrum",
     "1 (detector signal, in units of the pulseSpectrum peak; a ratio to pulseSpectrum when "
     "dividePulse is 1)"},
    {"measuredScatter", "1 (intensity, a power)"},
    {"measureWindow", "1"},
    {"sliders", "slider positions, in the units of their controls"},
    {"seed", "1"},
};

// The frequencies the measurement window weighs: the detector's own axis, or the even grid
// of four times as many points that the spectrum spread over wavelength is resampled to.
std::vector<double> MeasureWindowAxis(const Simulation& s) {
  const int length = static_cast<int>(s.m_measureWindow.size());
  if (length == static_cast<int>(s.m_frequencyAxis.size())) return s.m_frequencyAxis;
  std::vector<double> axis(length);
  for (int i = 0; i < length; ++i) {
    axis[i] = EvenGridFrequency(i, length, s.m_centreFrequency, s.m_frequencyStep);
  }
  return axis;
}

void WriteCurveInfo(JsonWriter& json, bool measurementComplete, bool spectral) {
  json.Begin("curves");
  for (const CurveInfo& curve : kCurves) {
    json.Begin(curve.name);
    json.String("x", curve.x);
    if (*curve.count) json.String("count", curve.count);
    json.String("layout", curve.layout);
    if (*curve.graph) {
      json.String("graph", curve.graph);
      json.String("plotX", curve.plotX);
      json.String("plotY", curve.plotY);
    } else {
      json.String("note", curve.plotX);
    }
    if (*curve.shownBy) json.String("shownBy", curve.shownBy);
    const std::string name = curve.name;
    // Marks the arrays that do not hold a measurement of the present state.
    if (name == "measuredScatter" || name == "interferenceSpectrum") {
      json.Boolean("valid", measurementComplete);
    } else if (name == "measureWindow") {
      json.Boolean("valid", spectral);
    }
    json.End();
  }
  json.End();
}

}  // namespace

void WriteStateJson(std::ostream& out, const Simulation& s, const RecordingView& view,
                    const RunRecord& record) {
  const bool measurementComplete = !view.scanActive;
  const bool spectral = s.m_octType == 1;
  JsonWriter json(out);
  json.String("version", TOMOVEIL_VERSION);
  json.Boolean("showPulse", s.m_showPulse);
  json.Boolean("showMaterial", s.m_showMaterial);
  json.Boolean("showMeasurement", s.m_showMeasurement);
  json.Integer("octType", s.m_octType);
  json.Integer("spreadOver", s.m_spreadOver);
  json.Integer("pulseCount", s.m_pulseCount);
  json.Integer("materialCount", s.m_materialCount);
  json.Integer("measureCount", s.m_measureCount);
  json.Integer("spectrumCount", s.m_spectrumCount);
  json.Integer("tdPoint", s.m_tdPoint);
  json.Boolean("tdActive", view.scanActive);
  json.Number("lightSpeed", s.m_lightSpeed);
  json.Number("refractiveIndex", s.m_refractiveIndex);
  json.Number("featureWidth", s.m_featureWidth);
  json.Integer("featureSpacing", s.m_featureSpacing);
  json.Number("featureStrength", s.m_featureStrength);
  json.Number("attenuation", s.m_attenuation);
  json.Number("materialDepth", s.m_materialDepth);
  json.Number("wavelength", s.m_wavelength);
  json.Number("bandwidth", s.m_bandwidth);
  json.Number("noiseLevel", s.m_noiseLevel);
  json.Number("imagingDepth", s.m_imagingDepth);
  json.Integer("pulseSamples", s.m_pulseSamples);
  json.Integer("ccdElements", s.m_ccdElements);
  json.Number("ccdSpan", s.m_ccdSpan);
  json.Boolean("dividePulse", s.m_dividePulse);
  json.Number("centreFrequency", s.m_centreFrequency);
  json.Number("angularBandwidth", s.m_angularBandwidth);
  json.Number("spectralWidth", s.m_spectralWidth);
  json.Number("materialStepGain", s.m_materialStepGain);
  json.Number("measureStepGain", s.m_measureStepGain);
  json.Number("depthStep", s.m_depthStep);
  json.Number("frequencyStep", s.m_frequencyStep);
  json.Number("pulseStep", s.m_pulseStep);
  json.Number("inverseFrequencyStep", s.m_inverseFrequencyStep);
  json.Number("measureStep", s.m_measureStep);
  json.Boolean("linkImagingDepth", s.m_linkImagingDepth);
  json.Boolean("linkCcdElements", s.m_linkCcdElements);
  json.Boolean("linkCcdSpan", s.m_linkCcdSpan);
  json.Array("materialAxis", s.m_materialAxis);
  json.Array("measureAxis", s.m_measureAxis);
  json.Array("pulseAxis", s.m_pulseAxis);
  json.Array("frequencyAxis", s.m_frequencyAxis);
  json.Array("pulse", s.m_pulse);
  json.Array("pulseSpectrum", s.m_pulseSpectrum);
  json.Array("scatter", s.m_scatter);
  json.Array("scatterSpectrum", s.m_scatterSpectrum);
  json.Array("interferenceSpectrum", s.m_interferenceSpectrum);
  json.Array("measuredScatter", s.m_measuredScatter);
  json.Array("measureWindow", s.m_measureWindow);
  json.Begin("sliders");
  json.Integer("imagingDepth", view.sliders.at(LinkedSlider::kImagingDepth));
  json.Integer("ccdElements", view.sliders.at(LinkedSlider::kCcdElements));
  json.Integer("ccdSpan", view.sliders.at(LinkedSlider::kCcdSpan));
  json.Integer("materialDepth", view.sliders.at(LinkedSlider::kMaterialDepth));
  json.End();
  json.Boolean("ccdSpanEnabled", view.spanEnabled);

  // Added after the keys above, which other programs read by name.
  // The window of the last spectral measurement stays in the state in time-domain mode.
  json.Array("measureWindowAxis", spectral ? MeasureWindowAxis(s) : std::vector<double>());
  json.Boolean("measurementComplete", measurementComplete);
  json.Begin("units");
  for (const auto& [name, unit] : kUnits) json.String(name, unit);
  json.End();
  json.Begin("meanings");
  json.String("octType", "0 time-domain (\"Time\"), 1 spectral-domain (\"Spectral\")");
  json.String("spreadOver",
              "0 CCD elements evenly over wavelength (\"Length\"), 1 over frequency (\"Freq\")");
  json.String("tdActive", "a time-domain scan is armed and not finished");
  json.String("measurementComplete",
              "false while a time-domain scan has not run to its end: measuredScatter and "
              "interferenceSpectrum then hold zeros or a partial scan, not a measurement");
  json.String("assignments", "the NAME=VALUE settings applied to the defaults, in order");
  json.String("seed", "the seed of the measurement's noise");
  json.String("scan", "the time-domain scan was run to its end (--scan)");
  json.String("limitNote",
              "the work limits the last recomputation applied, as the window's status line "
              "shows them; empty when none was reached");
  json.End();
  WriteCurveInfo(json, measurementComplete, spectral);
  json.Strings("assignments", record.assignments);
  json.Integer("seed", record.seed);
  json.Boolean("scan", record.scan);
  json.String("limitNote", view.limitNote);
}
