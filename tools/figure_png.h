// The window's picture of the graphs as a PNG file, rendered offscreen without any display.
#pragma once

#include <string>

#include "graph/scene.h"

// Paints the scene at its size and writes it to the file; "" or an error text.
std::string WritePng(const std::string& file, const Scene& scene);
