// The arithmetic of the graphs, free of OpenGL and the toolkit: mapping data to the canvas,
// tick values and their text, the pointer hit test, and the move and zoom formulas.
#pragma once

#include <string>
#include <vector>

// How a curve's samples become plotted values.
enum CurveMode { kLinear = 0, kComplexDb = 1, kMagnitudeDb = 2 };

// A plot rectangle in canvas fractions, origin at the bottom left.
struct PlotRect {
  double left, bottom, right, top;
};

// The data shown in a plot rectangle: xmin maps to its left edge, ymax to its top edge.
struct PlotRange {
  double xmin, xmax, ymin, ymax;
};

struct CanvasPoint {
  double x, y;
};

// Maps data values along one axis: min to the canvas fraction from, max to the fraction to.
class AxisMapping {
 public:
  AxisMapping(double min, double max, double from, double to);
  // False when the span is zero, negative or not finite; the mapping then means nothing.
  bool Valid() const { return m_valid; }
  double operator()(double u) const { return (u - m_min) * m_scale + m_from; }

 private:
  double m_min, m_from, m_scale;
  bool m_valid;
};

// The y value of sample i under the mode (dB of zero is minus infinity).
double CurveValue(CurveMode mode, const double* samples, int i);

// Line strips in canvas fractions.
using Strips = std::vector<std::vector<CanvasPoint>>;

// The curve as line strips in canvas fractions, ready for OpenGL: every vertex is finite and
// lies within a margin of one canvas around the rectangle (segments are cut there in double
// precision, so float rounding inside OpenGL cannot bend them). A non-finite value ends the
// strip at the last finite point; the next finite point starts a new one. A column width above 0
// gives each strip as ThinToColumns gives it for those columns.
Strips CurveStrips(int count, const double* x, const double* samples, CurveMode mode,
                   const PlotRange& range, const PlotRect& rect, double columnWidth = 0);

// A curve as CurveStrips takes it.
struct CurveSource {
  int count;
  const double* x;
  const double* samples;
  CurveMode mode;
  PlotRange range;
  PlotRect rect;
  double columnWidth;
};

// The strips of each curve as CurveStrips gives them, the blocks of all of them shared out among
// the threads at once.
std::vector<Strips> CurvesStrips(const std::vector<CurveSource>& curves);

// The strip with each run of more than four consecutive points inside one pixel column (columns
// columnWidth wide from 0) cut to its first, lowest, highest and last point, in their order. The
// run's lines cover that column from its lowest to its highest point either way, so the picture
// keeps its pixels while a dense curve loses all but four points per column.
std::vector<CanvasPoint> ThinToColumns(const std::vector<CanvasPoint>& strip, double columnWidth);

// The tick step for a span: the power of ten reached from 1e20 by repeated division that
// leaves at least 2 steps in the span, doubled when more than 9 would remain. 0 means the span
// gets no ticks: it is zero, negative, not finite, or too wide for a readable count of ticks.
double TickStep(double span);

// The tick values from ceil(min / step) * step upwards by repeated addition, below max.
std::vector<double> TickValues(double min, double max, double step);

// The ticks of an axis from min to max: none when the range cannot be mapped.
std::vector<double> AxisTicks(double min, double max);

// A tick number as printed on an axis ("%.3g") for ticks `step` apart. A value within a
// millionth of the step of zero is the residue of the repeated additions and reads "0", as
// does minus zero. Every painter labels its ticks through this one function.
std::string TickText(double value, double step);

// A canvas fraction in window pixels as OpenGL reaches it for a drawable `size` pixels across:
// the vertex as a float through the unit square's projection and the viewport, in float
// arithmetic, so that a painter without OpenGL puts a bitmap on the same pixel.
double WindowCoordinate(double fraction, int size);

// Where the pointer is: graph -1 with canvas fractions, or a graph with its relative position.
struct HitResult {
  double x, y;
  int graph;
};

// Finds the graph whose band holds client pixel (px, py) of a width x height canvas.
HitResult HitGraph(int px, int py, int width, int height);

// Shifts the range by (dx, dy) of its own spans, dx and dy being last minus current position.
void MoveRange(PlotRange& range, double dx, double dy);

// Scales the range about its centre by 2 to the power dx in x and dy in y.
void ZoomRange(PlotRange& range, double dx, double dy);
