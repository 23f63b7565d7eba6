// The seam between tomoveil-sim and the module that paints its PNG pictures: the module's one
// entry point, looked up by name once the module is loaded.
#pragma once

#include <string>

#include "graph/scene.h"

// WritePng (figure_png.h) with its result in `error`: "" or the error text.
using DrawPngEntry = void(const std::string& file, const Scene& scene, std::string& error);
constexpr char kDrawPngEntry[] = "tomoveil_draw_png";
