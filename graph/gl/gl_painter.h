// The scene painted with OpenGL 1.1, for the window's canvas and for pictures rendered
// offscreen. The caller has made a context current on a drawable of the scene's size.
#pragma once

#include "graph/scene.h"

// Clears the drawable to the ground and paints every graph of the scene.
void PaintScene(const Scene& scene);

// Paints line strips (canvas fractions) smoothed, `width` device pixels wide, in the current
// colour, leaving nothing outside the clip rectangle's pixels. The projection maps the
// drawable to the unit square.
void PaintCurve(const std::vector<std::vector<CanvasPoint>>& strips, const PlotRect& clip,
                double width);
