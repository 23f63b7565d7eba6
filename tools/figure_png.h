// The window's picture of the graphs as a PNG file, rendered offscreen without any display.
#pragma once

#include <string>

#include "graph/scene.h"

// Draws the picture at width x height pixels and writes it to the file; "" or an error text.
std::string WritePng(const std::string& file, const Simulation& state, GraphViews& views, int width,
                     int height, const SceneStyle& style);
