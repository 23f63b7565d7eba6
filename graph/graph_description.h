// What each graph shows now, said in words and numbers for a screen reader: the range in view,
// each curve's strongest point (and, on the scatter graph, its peaks over the floor), then the
// graph's readouts, whether or not they are drawn. In the reader's language, as the graphs' own
// words are. Both front ends read it: the window as the canvas's accessible description, the
// page as the graphs' text.
#pragma once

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
