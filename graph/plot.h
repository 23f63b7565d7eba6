// Drawing one graph with OpenGL: its curves and its axes. The caller has the context current,
// the projection mapping the drawable to the unit square, and the colour set.
#pragma once

#include "graph/axes_layout.h"
#include "graph/plot_math.h"

// Draws the curve through (x[i], value of sample i by mode), cut at the rectangle's pixels. The
// scale is the number of device pixels to a pixel of the picture, each way.
void PlotCurve(int count, const double* x, const double* samples, double xmin, double xmax,
               double ymin, double ymax, double left, double bottom, double right, double top,
               CurveMode mode, int scale = 1);

// Draws the axis lines with their ticks and all the texts of the axes.
void DrawAxes(const AxesLayout& layout, int scale = 1);
