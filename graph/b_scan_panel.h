// The B-scan as a fourth graph, beside the three: its image in grey levels of dB, its axes and
// a colour bar. The three graphs keep their own layout in the columns left of it.
#pragma once

#include <array>

#include "graph/scene.h"

// The share of the picture's width the three graphs keep while the B-scan stands beside them.
constexpr double kGraphsShareBesideBScan = 0.6;
// The dB the grey levels span, from white at the image's top value rounded up to 10 dB down to
// black: speckle's contrast and the layers' differences fit in it, the noise far below.
constexpr double kBScanLevelSpan = 50;

// Whether the state's picture has the B-scan beside the graphs.
bool BScanShown(const Simulation& s);
// The width in device pixels that the three graphs take of a picture `width` wide.
int GraphsWidth(const Simulation& s, int width);
// The dB values of black and white in the image.
std::array<double, 2> BScanLevels(const Simulation& s);

// The B-scan's image in the picture beside the three graphs, in canvas fractions.
PlotRect BScanRect();

// The B-scan's graph in the picture's columns from `left` (a canvas fraction) to its right edge,
// its texts in the frame's sizes.
SceneGraph BScanGraph(const Simulation& s, const SceneStyle& style, const TextFrame& frame,
                      double left);
