// What each of the three graphs shows: its rectangle, automatic range, curves and axis texts.
// Free of OpenGL and the toolkit; the canvas draws what these describe.
#pragma once

#include <string>
#include <vector>

#include "plot_math.h"

class Simulation;

enum GraphId { kPulseGraph = 0, kSpectraGraph = 1, kScatterGraph = 2, kGraphCount = 3 };

struct Rgb {
  float r, g, b;
};

// One curve of a graph, pointing into the simulation state.
struct GraphCurve {
  Rgb colour;
  bool shown;
  int count;
  const double* x;
  const double* samples;
  CurveMode mode;
};

struct GraphAxes {
  std::u16string title, xName, yName;
  // The stored x range (metres or rad/s) times xTimes over xOver gives the axis numbers.
  double xTimes, xOver;
};

// The fixed plot rectangle of a graph.
PlotRect GraphRect(GraphId graph);

// Whether the graph has data to draw at all; a graph without leaves no trace.
bool GraphDrawn(GraphId graph, const Simulation& state);

// The range the graph shows while it follows the data (call only when GraphDrawn).
PlotRange AutoRange(GraphId graph, const Simulation& state);

// The graph's curves in drawing order.
std::vector<GraphCurve> GraphCurves(GraphId graph, const Simulation& state);

GraphAxes AxesOf(GraphId graph);
