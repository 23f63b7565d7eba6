#include "graph/graphs.h"

#include <algorithm>

#include "sim/simulation.h"
#include "sim/translatable.h"

const Palette kScreenPalette{{0, 0, 0}, {1, 1, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 1}};
// Yellow on white is unreadable: the material's curve turns dark amber, the others deepen.
const Palette kPrintPalette{
    {1, 1, 1}, {0, 0, 0}, {0, 0.5f, 0.6f}, {0.7f, 0.45f, 0}, {0.7f, 0, 0.6f}};

namespace {

// The samples of a curve that may be read: its count, but never past the end of its array.
int Length(int count, const std::vector<double>& values, int perSample = 1) {
  // A negative count gives 0, and an incomplete last pair is dropped: count 5 with 9 doubles at 2
  // per sample gives min(5, 4) = 4.
  return std::max(0, std::min<int>(count, static_cast<int>(values.size()) / perSample));
}

// The result borrows the vectors' storage, so it must be used before they are resized or
// destroyed.
GraphCurve Curve(const char* name, Rgb colour, bool shown, int count, const std::vector<double>& x,
                 const std::vector<double>& samples, CurveMode mode) {
  const int perSample = mode == kComplexDb ? 2 : 1;
  const int n = std::min(Length(count, x), Length(count, samples, perSample));
  return {colour, shown, n, x.data(), samples.data(), mode, name};
}

}  // namespace

// HitGraph repeats the left, right and bottom edges as literals, so moving a rectangle means
// changing both.
PlotRect GraphRect(GraphId graph) {
  switch (graph) {
    case kPulseGraph:
      return {0.09, 0.59, 0.49, 0.97};
    case kSpectraGraph:
      return {0.59, 0.59, 0.99, 0.97};
    default:
      return {0.09, 0.09, 0.99, 0.47};
  }
}

// Only the axis is checked: a graph can count as drawn while its curves are empty, and
// measurements without a material axis don't show the third graph.
bool GraphDrawn(GraphId graph, const Simulation& s) {
  switch (graph) {
    case kPulseGraph:
      return Length(s.m_pulseCount, s.m_pulseAxis) > 0;
    case kSpectraGraph:
      return Length(s.m_spectrumCount, s.m_frequencyAxis) > 0;
    default:
      return Length(s.m_materialCount, s.m_materialAxis) > 0;
  }
}

namespace {
// λ·ω, the same for every wavelength and its frequency, in m·rad/s.
double WavelengthTimesFrequency(const Simulation& s) {
  return s.m_wavelength * 1e-9 * s.m_centreFrequency;
}
}  // namespace

std::vector<double> WavelengthsOf(const double* frequencies, int count, const Simulation& s) {
  const double k = WavelengthTimesFrequency(s);
  std::vector<double> wavelengths(std::max(count, 0));
  for (size_t i = 0; i < wavelengths.size(); ++i) wavelengths[i] = k / frequencies[i];
  return wavelengths;
}

void ShowOverWavelength(GraphView& view, const Simulation& s, bool over) {
  if (view.overWavelength == over) return;
  view.overWavelength = over;
  // The conversion is its own inverse, and turns the order of the ends.
  PlotRange& r = view.range;
  if (r.xmin <= 0 || !(r.xmax > r.xmin)) {
    view.autoRange = true;
    return;
  }
  const double k = WavelengthTimesFrequency(s);
  r = {k / r.xmax, k / r.xmin, r.ymin, r.ymax};
}

PlotRange AutoRange(GraphId graph, const Simulation& s, bool overWavelength) {
  switch (graph) {
    case kPulseGraph: {
      const int n = Length(s.m_pulseCount, s.m_pulseAxis);
      return {s.m_pulseAxis[0], s.m_pulseAxis[n - 1], -0.1, 0.1};
    }
    case kSpectraGraph: {
      const int n = Length(s.m_spectrumCount, s.m_frequencyAxis);
      if (overWavelength) {
        const double k = WavelengthTimesFrequency(s);
        return {k / s.m_frequencyAxis[n - 1], k / s.m_frequencyAxis[0], -60, 40};
      }
      return {s.m_frequencyAxis[0], s.m_frequencyAxis[n - 1], -60, 40};
    }
    default: {
      // Both curves whole: the measurement reaches above the surface with its mirror side and
      // starts below it with the reference inside the material.
      const int m = Length(s.m_materialCount, s.m_materialAxis);
      const int k = Length(s.m_measureCount, s.m_measureAxis);
      const double materialEnd = s.m_materialAxis[m - 1];
      if (k == 0) return {s.m_materialAxis[0], materialEnd, -100, 10};
      return {std::min(s.m_measureAxis[0], s.m_materialAxis[0]),
              std::max(s.m_measureAxis[k - 1], materialEnd), -100, 10};
    }
  }
}

const PlotRange& ViewRange(GraphId graph, const Simulation& state, GraphView& view) {
  if (view.autoRange) view.range = AutoRange(graph, state, view.overWavelength);
  return view.range;
}

std::vector<GraphCurve> GraphCurves(GraphId graph, const Simulation& s, const Palette& palette) {
  switch (graph) {
    case kPulseGraph:
      return {Curve(N_("pulse"), palette.pulse, s.m_showPulse, s.m_pulseCount, s.m_pulseAxis,
                    s.m_pulse, kLinear)};
    case kSpectraGraph:
      return {Curve(N_("pulse spectrum"), palette.pulse, s.m_showPulse, s.m_spectrumCount,
                    s.m_frequencyAxis, s.m_pulseSpectrum, kMagnitudeDb),
              Curve(N_("scatter spectrum"), palette.material, s.m_showMaterial, s.m_spectrumCount,
                    s.m_frequencyAxis, s.m_scatterSpectrum, kMagnitudeDb),
              Curve(N_("interference spectrum"), palette.measurement, s.m_showMeasurement,
                    s.m_spectrumCount, s.m_frequencyAxis, s.m_interferenceSpectrum, kMagnitudeDb)};
    default:
      return {Curve(N_("actual scatter"), palette.material, s.m_showMaterial, s.m_materialCount,
                    s.m_materialAxis, s.m_scatter, kComplexDb),
              Curve(N_("measured scatter"), palette.measurement, s.m_showMeasurement,
                    s.m_measureCount, s.m_measureAxis, s.m_measuredScatter, kMagnitudeDb)};
  }
}

GraphAxes AxesOf(GraphId graph, bool overWavelength) {
  switch (graph) {
    case kPulseGraph:
      return {N_("Pulse"), N_("Depth (microns)"), N_("Level"), 1000000, 1};
    case kSpectraGraph:
      if (overWavelength)
        return {N_("Spectra"), N_("Wavelength (nm)"), N_("Intensity (dB)"), 1e9, 1};
      return {N_("Spectra"), N_("Frequency (THz)"), N_("Intensity (dB)"), 1, 6283185307179.586};
    default:
      return {N_("Actual and measured scatter"), N_("Depth (microns)"), N_("Intensity (dB)"),
              1000000, 1};
  }
}
