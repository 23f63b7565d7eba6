// Where the painted texts of a scene lie and whether they stand clear: inside the picture, apart
// from each other and off every plot. Free of OpenGL and the toolkit.
#pragma once

#include <functional>
#include <vector>

#include "graph/scene.h"

// A box in device pixels from the bottom left: left, bottom, right, top.
struct PixelBox {
  double left, bottom, right, top;
};

// Each glyph of the text where OpenGL puts its bitmap in a width x height drawable: the device
// pixel of its bottom left corner, counted from the bottom left, and the font's glyph (drawn
// scaled by the text's glyph scale).
void PlaceGlyphs(const SceneText& text, int width, int height,
                 const std::function<void(long left, long bottom, char16_t character,
                                          const unsigned char* glyph)>& each);

// The box of the pixels a text's glyphs set, in a width x height drawable; empty (left above
// right) for a text that sets none.
PixelBox InkBox(const SceneText& text, int width, int height);

// Whether a text is a tick number.
bool IsTickNumber(const SceneText& text);

// Keeps the texts of the graphs clear, each inside the width x height picture, none meeting
// another, none on a plot rectangle (its curves, or its axes at the left and bottom) and none on
// an axis line or tick: the numbers that are not are left out, in order (their ticks stay).
// False when the other texts are not clear themselves, or a number lies on a line.
bool KeepTextsClear(std::vector<SceneGraph>& graphs, int width, int height);
