// Bitmap text for OpenGL: the standard GLUT bitmap fonts, chosen by a small handle.
#pragma once

#include "graph/gldraw_fonts.h"

// Draws one character at the current raster position and advances it by the glyph's width.
// A handle outside 1..7 or a character outside 1..255 ends the program with exit status 1.
void glutBitmapCharacter(unsigned font, unsigned character);
// The same at `scale` device pixels per font pixel each way (a screen that counts several device
// pixels to a pixel, or larger text): a glyph of the same font table, `scale` times as wide and
// as high, advancing by its scaled width. Characters beyond 255 draw the glyph TextGlyph gives,
// so that a translated text draws whole; character 0 or a bad handle end the program as above.
void DrawBitmapCharacter(unsigned font, unsigned character, double scale);
