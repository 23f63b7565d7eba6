// The bitmap fonts: their handles, records and glyph tables, free of OpenGL, so that every
// painter draws and measures the same glyphs.
#pragma once

#include <string>
#include <vector>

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

// A glyph is its width in pixels, then `height` rows of ceil(width / 8) bytes, bottom row
// first, the most significant bit being the leftmost pixel.
struct BitmapFont {
  const char* xName;
  int glyphCount;
  int height;
  const unsigned char* const* glyphs;
  float originX;
  float originY;
};

// A glyph beyond Latin-1 that a translation needs, in the layout of its font's glyphs.
struct WideGlyph {
  unsigned code;
  const unsigned char* glyph;
};

// The font of a handle 1..7, or null for any other handle.
const BitmapFont* FindBitmapFont(unsigned handle);

// Reports a bad font handle or character just before the program ends; each front end sets its
// own (the window the toolkit's debug log, the tool standard error), else it goes to standard
// error. `line` is where it was met.
using BitmapTextErrorHandler = void (*)(const char* message, int line);
void SetBitmapTextErrorHandler(BitmapTextErrorHandler handler);
// Reports the error through the handler and ends the program with exit status 1.
[[noreturn]] void FailBitmapText(const char* message, int line);

// A length of font pixels drawn `scale` device pixels to a font pixel, in whole device pixels.
int ScaledLength(double pixels, double scale);

// The glyph a text draws for a character from 1 up: the font's own for 1..255, beyond them a
// wide glyph (the two fonts the graphs draw with have every character of the catalogues), and
// the question mark for one the font lacks.
const unsigned char* TextGlyph(const BitmapFont& font, unsigned character);

// The width in device pixels of the text in the font at `scale` device pixels to a font pixel:
// the sum of its glyphs' (TextGlyph) scaled advances; character 0 takes no room.
int RunWidth(const BitmapFont& font, const std::u16string& text, double scale = 1);

// A glyph's rows `scale` times as wide and as high, each device pixel taking the font pixel it
// falls in; packed as the font's rows (bottom row first, whole bytes per row).
struct GlyphBitmap {
  int width, height;
  std::vector<unsigned char> rows;
};
GlyphBitmap ScaledGlyph(const BitmapFont& font, const unsigned char* glyph, double scale);

// The generated glyph tables, indexed by character code.
extern const unsigned char* const kFixed9x15Glyphs[256];
extern const unsigned char* const kFixed8x13Glyphs[256];
extern const unsigned char* const kTimes10Glyphs[256];
extern const unsigned char* const kTimes24Glyphs[256];
extern const unsigned char* const kHelvetica10Glyphs[256];
extern const unsigned char* const kHelvetica12Glyphs[256];
extern const unsigned char* const kHelvetica18Glyphs[256];

// The generated wide glyphs of the two fonts the graphs draw with, sorted by code.
extern const WideGlyph kHelvetica10WideGlyphs[];
extern const int kHelvetica10WideGlyphCount;
extern const WideGlyph kHelvetica18WideGlyphs[];
extern const int kHelvetica18WideGlyphCount;
