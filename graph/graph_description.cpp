#include "graph/graph_description.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "graph/scene_notes.h"
#include "graph/scene_words.h"
#include "sim/number_text.h"
#include "sim/translatable.h"

namespace {

// A number text with the reader's decimal sign.
std::string Shown(const std::string& number) {
  return ToUtf8(SceneNumber(number));
}

// Three significant digits; a value below a millionth of the span it lies in is 0, so that a
// residue of the axis arithmetic is not read out as "6.94e-12".
std::string Number(double value, double span = 0) {
  if (std::fabs(value) < 1e-6 * std::fabs(span) || value == 0) return "0";
  return Shown(NumberText(value, 3));
}

// Tenths of a decibel, the trailing ".0" left out, and never "-0".
std::string Decibels(double value) {
  const double tenths = std::round(value * 10);
  if (tenths == 0) return "0";
  return std::fmod(tenths, 10) == 0 ? IntegerText(static_cast<long long>(tenths / 10))
                                    : Shown(FixedText(tenths / 10, 1));
}

// The translated text with each "%s" replaced by the next value.
std::string Fill(const char* english, std::initializer_list<std::string> values) {
  std::string text = ToUtf8(SceneWords(english));
  size_t from = 0;
  for (const std::string& value : values) {
    const size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

const char* RangeSentence(GraphId graph, bool overWavelength) {
  switch (graph) {
    case kPulseGraph:
      return N_("Pulse graph, depth %s to %s microns, level %s to %s");
    case kSpectraGraph:
      if (overWavelength) return N_("Spectra graph, wavelength %s to %s nm, intensity %s to %s dB");
      return N_("Spectra graph, frequency %s to %s THz, intensity %s to %s dB");
    default:
      return N_("Scatter graph, depth %s to %s microns, intensity %s to %s dB");
  }
}

// The curve's x in the axis's units.
double AxisX(const GraphAxes& axes, double x) {
  return x * axes.xTimes / axes.xOver;
}

std::string CurveSentence(GraphId graph, const GraphCurve& curve, const GraphAxes& axes,
                          double span) {
  const std::string name = ToUtf8(SceneWords(curve.name));
  if (!curve.shown) return Fill(N_("%s hidden"), {name});
  if (curve.count == 0) return Fill(N_("%s not computed"), {name});
  const auto x = [&](double value) { return Number(AxisX(axes, value), span); };
  if (curve.mode == kLinear) {
    int peak = 0;
    for (int i = 1; i < curve.count; ++i) {
      if (std::fabs(curve.samples[i]) > std::fabs(curve.samples[peak])) peak = i;
    }
    return Fill(N_("%s: peak level %s at %s microns"),
                {name, Number(curve.samples[peak]), x(curve.x[peak])});
  }
  const CurvePeaks peaks = FindPeaks(curve);
  if (graph == kSpectraGraph) {
    // Frequencies reach THz by a division, wavelengths nm by a product.
    return Fill(
        axes.xOver != 1 ? N_("%s: strongest %s dB at %s THz") : N_("%s: strongest %s dB at %s nm"),
        {name, Decibels(peaks.strongest), x(peaks.at)});
  }
  const std::string floor = Decibels(peaks.floor);
  if (peaks.count == 0) return Fill(N_("%s: no peak above its floor of %s dB"), {name, floor});
  if (peaks.count == 1) {
    return Fill(N_("%s: one peak, %s dB at %s microns, floor %s dB"),
                {name, Decibels(peaks.strongest), x(peaks.at), floor});
  }
  return Fill(N_("%s: %s peaks from %s to %s microns, strongest %s dB at %s microns, floor %s dB"),
              {name, IntegerText(peaks.count), x(peaks.first), x(peaks.last),
               Decibels(peaks.strongest), x(peaks.at), floor});
}

}  // namespace

CurvePeaks FindPeaks(const GraphCurve& curve) {
  std::vector<double> values;
  values.reserve(curve.count);
  for (int i = 0; i < curve.count; ++i) values.push_back(CurveValue(curve.mode, curve.samples, i));
  std::vector<double> finite;
  std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
               [](double v) { return std::isfinite(v); });
  CurvePeaks peaks;
  if (finite.empty()) return peaks;
  std::nth_element(finite.begin(), finite.begin() + finite.size() / 2, finite.end());
  peaks.floor = finite[finite.size() / 2];
  const double threshold = peaks.floor + kPeakMargin;
  const auto count = [&](int top) {
    if (peaks.count++ == 0) peaks.first = curve.x[top];
    peaks.last = curve.x[top];
  };
  int top = -1;  // the highest sample of the run above the threshold in progress
  peaks.strongest = -INFINITY;
  for (int i = 0; i < curve.count; ++i) {
    if (std::isfinite(values[i]) && values[i] > peaks.strongest) {
      peaks.strongest = values[i];
      peaks.at = curve.x[i];
    }
    if (values[i] > threshold) {
      if (top < 0 || values[i] > values[top]) top = i;
    } else if (top >= 0) {
      count(top);
      top = -1;
    }
  }
  if (top >= 0) count(top);
  return peaks;
}

std::string GraphDescription(GraphId graph, const Simulation& state, const GraphView& view) {
  const GraphAxes axes = AxesOf(graph, view.overWavelength);
  if (!GraphDrawn(graph, state)) {
    return Fill(N_("%s: nothing to show"), {ToUtf8(SceneWords(axes.title))}) + ".";
  }
  const PlotRange range =
      view.autoRange ? AutoRange(graph, state, view.overWavelength) : view.range;
  const double span = AxisX(axes, range.xmax - range.xmin);
  const double height = range.ymax - range.ymin;
  std::string text =
      Fill(RangeSentence(graph, view.overWavelength),
           {Number(AxisX(axes, range.xmin), span), Number(AxisX(axes, range.xmax), span),
            Number(range.ymin, height), Number(range.ymax, height)});
  for (GraphCurve curve : GraphCurves(graph, state)) {
    std::vector<double> wavelengths;
    if (graph == kSpectraGraph && view.overWavelength) {
      wavelengths = WavelengthsOf(curve.x, curve.count, state);
      curve.x = wavelengths.data();
    }
    text += "; " + CurveSentence(graph, curve, axes, span);
  }
  for (const std::u16string& line : Readouts(graph, state)) text += "; " + ToUtf8(line);
  return text + ".";
}
