// What each graph shows now, said in words and numbers for a screen reader: the range in view,
// each curve's strongest point (and, on the scatter graph, its peaks over the floor), then the
// graph's readouts, whether or not they are drawn. In the reader's language, as the graphs' own
// words are. Both front ends read it: the window as the canvas's accessible description, the
// page as the graphs' text.
#pragma once

#include <optional>
#include <string>

#include "graph/graphs.h"

class Simulation;

// The peaks of a dB curve: the runs of samples more than kPeakMargin dB above its floor (the
// median of its finite values), each counted once at its highest sample.
struct CurvePeaks {
  int count = 0;
  double first = 0, last = 0;    // the first and the last peak's x
  double strongest = 0, at = 0;  // the highest value and its x
  double floor = 0;
};
constexpr double kPeakMargin = 10;
CurvePeaks FindPeaks(const GraphCurve& curve);

// One sentence for the graph in the view given (UTF-8).
std::string GraphDescription(GraphId graph, const Simulation& state, const GraphView& view);

// A peak of a dB curve: its top and where the curve falls 3 dB below it on either side (x as the
// curve stores it, heights in dB).
struct CurvePeak {
  double x, height, left, right;
};
// Of the curve's peaks as FindPeaks counts them, the one whose top lies nearest x.
std::optional<CurvePeak> NearestPeak(const GraphCurve& curve, double x);

// What the graph shows at x under a pointer or keyboard cursor: each shown curve's value there
// and, on the scatter graph, the nearest peak of the measured scatter (of the actual scatter while
// that is hidden) with its -3 dB width. x is as the curves store it, or on spectra shown over
// wavelength a wavelength in metres, read out in nm.
struct PointerReading {
  std::optional<CurvePeak> peak;
  std::string text;  // one sentence, UTF-8
};
PointerReading ReadPointer(GraphId graph, const Simulation& state, double x,
                           bool overWavelength = false);

// The same for the B-scan beside the graphs (call only while graph/b_scan_panel's BScanShown).
std::string BScanDescription(const Simulation& state);
