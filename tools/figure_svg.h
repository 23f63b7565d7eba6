// The window's picture of the graphs as SVG for print: the same ranges, ticks and places as
// the canvas, the curves as clipped polylines and the texts as text.
#pragma once

#include <ostream>

#include "graph/scene.h"

// Writes the picture of width x height pixels as one SVG document.
void WriteSvg(std::ostream& out, const Simulation& state, GraphViews& views, int width, int height,
              const SceneStyle& style);
