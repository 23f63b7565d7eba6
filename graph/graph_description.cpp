#include "graph/graph_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "graph/b_scan_panel.h"
#include "graph/scene_notes.h"
#include "graph/scene_words.h"
#include "sim/b_scan.h"
#include "sim/number_text.h"
#include "sim/phantom.h"
#include "sim/simulation.h"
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

std::vector<double> CurveValues(const GraphCurve& curve) {
  std::vector<double> values(curve.count);
  for (int i = 0; i < curve.count; ++i) values[i] = CurveValue(curve.mode, curve.samples, i);
  return values;
}

// Visits the highest sample of each run of samples above the threshold, in order.
template <typename Visit>
void ForEachRunTop(const std::vector<double>& values, double threshold, Visit visit) {
  int top = -1;  // the highest sample of the run in progress
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    if (values[i] > threshold) {
      if (top < 0 || values[i] > values[top]) top = i;
    } else if (top >= 0) {
      visit(top);
      top = -1;
    }
  }
  if (top >= 0) visit(top);
}

}  // namespace

CurvePeaks FindPeaks(const GraphCurve& curve) {
  const std::vector<double> values = CurveValues(curve);
  std::vector<double> finite;
  std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
               [](double v) { return std::isfinite(v); });
  CurvePeaks peaks;
  if (finite.empty()) return peaks;
  std::nth_element(finite.begin(), finite.begin() + finite.size() / 2, finite.end());
  peaks.floor = finite[finite.size() / 2];
  const double threshold = peaks.floor + kPeakMargin;
  peaks.strongest = -INFINITY;
  for (int i = 0; i < curve.count; ++i) {
    if (std::isfinite(values[i]) && values[i] > peaks.strongest) {
      peaks.strongest = values[i];
      peaks.at = curve.x[i];
    }
  }
  ForEachRunTop(values, threshold, [&](int top) {
    if (peaks.count++ == 0) peaks.first = curve.x[top];
    peaks.last = curve.x[top];
  });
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

namespace {

// The curve's plotted value at x, straight between the samples either side.
double ValueAt(const GraphCurve& curve, double x) {
  const double* end = curve.x + curve.count;
  const double* after = std::lower_bound(curve.x, end, x);
  if (after == curve.x) return CurveValue(curve.mode, curve.samples, 0);
  if (after == end) return CurveValue(curve.mode, curve.samples, curve.count - 1);
  const int i = static_cast<int>(after - curve.x);
  const double a = CurveValue(curve.mode, curve.samples, i - 1);
  const double b = CurveValue(curve.mode, curve.samples, i);
  const double t = (x - curve.x[i - 1]) / (curve.x[i] - curve.x[i - 1]);
  return a + t * (b - a);
}

// Where the curve, walking from sample `top` by `step`, first falls to `level`, straight between
// the samples either side; the curve's end where it never does.
double Crossing(const GraphCurve& curve, const std::vector<double>& values, int top, int step,
                double level) {
  for (int i = top + step; i >= 0 && i < curve.count; i += step) {
    if (values[i] <= level) {
      const int j = i - step;
      const double t = (values[j] - level) / (values[j] - values[i]);
      return curve.x[j] + t * (curve.x[i] - curve.x[j]);
    }
  }
  return curve.x[step < 0 ? 0 : curve.count - 1];
}

}  // namespace

std::optional<CurvePeak> NearestPeak(const GraphCurve& curve, double x) {
  const CurvePeaks peaks = FindPeaks(curve);
  if (peaks.count == 0) return std::nullopt;
  const std::vector<double> values = CurveValues(curve);
  // The runs above the floor's margin, as FindPeaks counts them; the top of each.
  int best = -1;
  ForEachRunTop(values, peaks.floor + kPeakMargin, [&](int i) {
    if (best < 0 || std::fabs(curve.x[i] - x) < std::fabs(curve.x[best] - x)) best = i;
  });
  const double half = values[best] - 3;
  return CurvePeak{curve.x[best], values[best], Crossing(curve, values, best, -1, half),
                   Crossing(curve, values, best, 1, half)};
}

PointerReading ReadPointer(GraphId graph, const Simulation& state, double x, bool overWavelength) {
  const bool wavelength = graph == kSpectraGraph && overWavelength;
  const GraphAxes axes = AxesOf(graph, wavelength);
  const auto axisNumber = [&](double value) { return Number(AxisX(axes, value)); };
  PointerReading reading;
  const char* at = graph != kSpectraGraph ? N_("%s at %s microns")
                   : wavelength           ? N_("%s at %s nm")
                                          : N_("%s at %s THz");
  reading.text = Fill(at, {ToUtf8(SceneWords(axes.title)), axisNumber(x)});
  // The spectra keep their frequencies: a wavelength is read at its own (the conversion is its
  // own inverse).
  const double along = wavelength ? WavelengthsOf(&x, 1, state)[0] : x;
  const std::vector<GraphCurve> curves = GraphCurves(graph, state);
  const GraphCurve* peaked = nullptr;
  for (const GraphCurve& curve : curves) {
    if (!curve.shown || curve.count == 0) continue;
    const double value = ValueAt(curve, along);
    const std::string name = ToUtf8(SceneWords(curve.name));
    reading.text += "; " + (curve.mode == kLinear ? Fill(N_("%s: %s"), {name, Number(value)})
                                                  : Fill(N_("%s: %s dB"), {name, Decibels(value)}));
    // The measured scatter comes last, and is the one to read where it is shown.
    if (graph == kScatterGraph) peaked = &curve;
  }
  if (peaked) reading.peak = NearestPeak(*peaked, x);
  if (reading.peak) {
    const CurvePeak& p = *reading.peak;
    reading.text +=
        "; " + Fill(N_("nearest peak at %s microns, %s dB, %s microns wide at -3 dB"),
                    {axisNumber(p.x), Decibels(p.height), axisNumber(p.right - p.left)});
  }
  reading.text += ".";
  return reading;
}

std::string BScanDescription(const Simulation& state) {
  const std::array<double, 2> levels = BScanLevels(state);
  // The depth runs from the measured scatter's first point, as the image's axis does.
  const double first = state.m_measureAxis.empty() ? 0 : state.m_measureAxis[0] * 1e6;
  const double depth = state.m_measureCount * state.m_measureStep * 1e6;
  return Fill(N_("B-scan image, %s lines across %s mm, depth %s to %s microns, grey from %s dB "
                 "(black) to %s dB (white), %s lines measured"),
              {IntegerText(state.m_lateralPositions), Number(kPhantomWidth * 1e3), Number(first),
               Number(first + depth), Decibels(levels[0]), Decibels(levels[1]),
               IntegerText(state.m_bScanLines)}) +
         ".";
}
