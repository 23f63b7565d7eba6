// Bitmap text for OpenGL: the standard GLUT bitmap fonts, chosen by a small handle.
#pragma once

// Font handles, in the order of the GLUT standard's bitmap fonts, numbered from 1.
enum FontHandle : unsigned {
  Fixed9x15 = 1,
  Fixed8x13 = 2,
  Times10 = 3,
  Times24 = 4,
  Helvetica10 = 5,
  Helvetica12 = 6,
  Helvetica18 = 7,
};

// Draws one character at the current raster position and advances it by the glyph's width.
// A handle outside 1..7 or a character outside 1..255 ends the program with exit status 1.
void glutBitmapCharacter(unsigned font, unsigned character);
// The same at `scale` device pixels per font pixel each way, for screens that count several
// device pixels to a pixel: a glyph of the same font table, `scale` times as wide and as high.
void DrawBitmapCharacter(unsigned font, unsigned character, int scale);
