// The scene as an SVG document for print: the same places as the window's picture, the curves
// as polylines clipped to their graphs and the texts as text.
#pragma once

#include <ostream>

#include "graph/scene.h"

void WriteSvg(std::ostream& out, const Scene& scene);
