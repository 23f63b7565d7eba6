// Where a graph's axes go: the axis lines and ticks, and each text with its place and size.
// Free of OpenGL, so the window's picture and a vector picture place them alike.
#pragma once

#include <string>
#include <vector>

#include "graph/graphs.h"

// The two bitmap text sizes of the graphs: numbers and axis names, and titles.
enum TextSize { kSmallText, kTitleText };

// A text whose baseline starts at (x, y), in canvas fractions.
struct AxisText {
  TextSize size;
  double x, y;
  std::u16string text;
};

struct AxesLayout {
  std::vector<CanvasPoint> segments;  // pairs of ends
  std::vector<AxisText> texts;
};

// The width in pixels of the text in the bitmap font of its size.
int TextWidth(TextSize size, const std::u16string& text);

// The axes of the graph for the range it is drawn in: lines, ticks, numbers, names and title.
AxesLayout LayOutAxes(GraphId graph, const PlotRange& range);
