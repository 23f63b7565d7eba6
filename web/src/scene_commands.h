// The picture of the graphs as a flat list of drawing commands for the page's canvas painter:
// numbers only, so the list crosses to the page's thread in one transfer.
#pragma once

#include <vector>

#include "graph/graphs.h"

// Each command is its code followed by its operands.
enum SceneCommand {
  kClear = 0,   // r g b
  kColour = 1,  // r g b
  kClip = 2,    // x0 y0 x1 y1: whole device pixels, origin at the bottom left
  kUnclip = 3,
  kStrip = 4,     // width n x0 y0 ... : a smoothed line strip in device pixels
  kSegments = 5,  // width n x0 y0 x1 y1 ... : unsmoothed lines in device pixels
  kGlyphs = 6,    // font scale n (code x y)... : each glyph's bottom left in device pixels
};

#include "graph/gldraw_fonts.h"
const BitmapFont* FontOf(unsigned handle);

// Draws the graphs of the state into width x height device pixels, scale to a picture pixel.
std::vector<double> SceneCommands(const Simulation& state, GraphViews& views, int width, int height,
                                  int scale);
