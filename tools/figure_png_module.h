// The seam between tomoveil-sim and the module that paints its PNG pictures: the module's one
// entry point, looked up by name once the module is loaded.
#pragma once

#include <string>

#include "graph/scene.h"

// Paints the scene at its size into `png`, the bytes of a PNG file; returns "" or an error text.
std::string DrawPng(const Scene& scene, std::string& png);
// DrawPng with its result in `error`.
using DrawPngEntry = void(const Scene& scene, std::string& png, std::string& error);
constexpr char kDrawPngEntry[] = "tomoveil_draw_png";
