// The browser's painter of the one scene, in two halves: here the scene becomes a flat list of
// drawing commands in a 2-D canvas's pixels (single-precision numbers only, so the list crosses
// to the page's thread in one small transfer), and painter.js draws them on a 2-D canvas.
#pragma once

#include <vector>

#include "graph/scene.h"

// Each command is its code followed by its operands, in canvas pixels: x to the right and y down
// from the top left. Where the window's OpenGL lands on whole pixels (the axis lines, the glyphs,
// the clip), the pixels are chosen here, in double precision, and sent as integers,
// which single precision holds exactly.
enum SceneCommand {
  kClear = 0,   // r g b: bytes
  kColour = 1,  // r g b: bytes
  kClip = 2,    // x y width height
  kUnclip = 3,
  kStrip = 4,  // width n x0 y0 ...: a smoothed line strip
  kRects = 5,  // n x y width height ...: filled rectangles (the unsmoothed axis-aligned lines)
  kGlyph = 6,  // x y width rows bytes...: a bitmap whose bottom row is the canvas row y, from x;
               // each row is ceil(width / 8) bytes, bottom row first, high bit leftmost, and
               // each number holds three of the bytes, the first in its low byte
  kLine = 7,   // width x0 y0 x1 y1: an unsmoothed line at an angle (none is drawn today)
  kImage = 8,  // x y width height columns rows levels...: a grey raster stretched over the
               // rectangle whose top left is (x, y), its rows bottom row first, three levels to
               // a number, the first in its low byte
};

// The commands of a scene built for a raster picture (SceneStyle::pixelColumns): its curves
// already hold no more points than their pixels need. They replace what `commands` held, whose
// room the next frame's commands reuse.
void SceneCommands(const Scene& scene, std::vector<float>& commands);
