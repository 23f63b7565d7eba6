// The browser's painter of the one scene, in two halves: here the scene becomes a flat list of
// drawing commands in device pixels (numbers only, so the list crosses to the page's thread in
// one transfer), and painter.js draws them on a 2-D canvas.
#pragma once

#include <vector>

#include "graph/scene.h"

// Each command is its code followed by its operands; y counts up from the bottom row.
enum SceneCommand {
  kClear = 0,   // r g b
  kColour = 1,  // r g b
  kClip = 2,    // x0 y0 x1 y1: whole pixels
  kUnclip = 3,
  kStrip = 4,     // width n x0 y0 ...: a smoothed line strip
  kSegments = 5,  // width n x0 y0 x1 y1 ...: unsmoothed lines
  kGlyph = 6,     // x y width height rows...: a bitmap at whole pixel (x, y), its bottom left;
                  // each row is ceil(width / 8) bytes, bottom row first, high bit leftmost
  kPanel = 7,     // x0 y0 x1 y1: a filled rectangle in window coordinates
};

// The commands of a scene built for a raster picture (SceneStyle::pixelColumns): its curves
// already hold no more points than their pixels need. They replace what `commands` held, whose
// room the next frame's commands reuse.
void SceneCommands(const Scene& scene, std::vector<double>& commands);
