// What each of the three graphs shows: its rectangle, automatic range, curves and axis texts.
// Free of OpenGL and the toolkit; the canvas draws what these describe.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "graph/plot_math.h"

class Simulation;

enum GraphId { kPulseGraph = 0, kSpectraGraph = 1, kScatterGraph = 2, kGraphCount = 3 };
// The B-scan, drawn beside the three (graph/b_scan_panel.h): a graph of the picture, but with no
// view of its own to move or zoom.
constexpr GraphId kBScanGraph = static_cast<GraphId>(kGraphCount);

struct Rgb {
  float r, g, b;
};

// The colours of a picture: its ground, the axes with their text, and the three kinds of curve.
struct Palette {
  Rgb ground, ink, pulse, material, measurement;
};

// Bright curves and white axes on black, as the window shows them.
extern const Palette kScreenPalette;
// Darker curves and black axes on white, for printed pages.
extern const Palette kPrintPalette;

// One curve of a graph, pointing into the simulation state.
struct GraphCurve {
  Rgb colour;
  bool shown;
  int count;
  const double* x;
  const double* samples;
  CurveMode mode;
  const char* name;  // in English, as a legend names it
};

struct GraphAxes {
  // In English; the scene shows them translated.
  const char* title;
  const char* xName;
  const char* yName;
  // The stored x range (metres or rad/s) times xTimes over xOver gives the axis numbers.
  double xTimes, xOver;
};

// What a graph shows: the data's own range while it follows the data, else the range the user
// moved or zoomed it to.
struct GraphView {
  bool autoRange = true;
  PlotRange range{};
  // The spectra graph against the light's wavelength in vacuum, its x range in metres, in
  // place of angular frequency.
  bool overWavelength = false;
};

using GraphViews = std::array<GraphView, kGraphCount>;

// The fixed plot rectangle of a graph.
PlotRect GraphRect(GraphId graph);

// Whether the graph has data to draw at all; a graph without leaves no trace.
bool GraphDrawn(GraphId graph, const Simulation& state);

// The range the graph shows while it follows the data (call only when GraphDrawn).
PlotRange AutoRange(GraphId graph, const Simulation& state, bool overWavelength = false);

// The wavelength (m) of each of `count` angular frequencies, in their order: the pulse's
// wavelength scaled by its centre frequency over that frequency (the same for any state's).
std::vector<double> WavelengthsOf(const double* frequencies, int count, const Simulation& state);
// Shows the spectra graph over wavelength or over frequency. A range the user chose keeps its
// ends, converted; one that reaches zero or negative frequencies follows the data again.
void ShowOverWavelength(GraphView& view, const Simulation& state, bool over);

// The range to draw the graph in; a view that follows the data takes the data's range first
// (call only when GraphDrawn).
const PlotRange& ViewRange(GraphId graph, const Simulation& state, GraphView& view);

// The graph's curves in drawing order, coloured from the palette.
std::vector<GraphCurve> GraphCurves(GraphId graph, const Simulation& state,
                                    const Palette& palette = kScreenPalette);

GraphAxes AxesOf(GraphId graph, bool overWavelength = false);
