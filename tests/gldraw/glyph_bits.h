// Reading single pixels out of a glyph record, for the tests.
#pragma once

#include "graph/gldraw_fonts.h"

inline int GlyphWidth(const unsigned char* glyph) {
  return glyph[0];
}

// Pixel (x, y) of the glyph's cell, y = 0 being the bottom row.
inline bool GlyphPixel(const unsigned char* glyph, int x, int y) {
  const int bytesPerRow = (GlyphWidth(glyph) + 7) / 8;
  return (glyph[1 + y * bytesPerRow + x / 8] >> (7 - x % 8)) & 1;
}

inline bool GlyphHasInk(const BitmapFont& font, const unsigned char* glyph) {
  for (int y = 0; y < font.height; ++y)
    for (int x = 0; x < GlyphWidth(glyph); ++x)
      if (GlyphPixel(glyph, x, y)) return true;
  return false;
}
