// The bitmap font records and their glyph tables; private to gldraw and its tests.
#pragma once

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

// The font of a handle 1..7, or null for any other handle.
const BitmapFont* FindBitmapFont(unsigned handle);

// Writes a fatal bitmap text error to the toolkit's debug log; `line` is where it was found.
void LogBitmapTextError(const char* message, int line);

// The generated glyph tables, indexed by character code.
extern const unsigned char* const kFixed9x15Glyphs[256];
extern const unsigned char* const kFixed8x13Glyphs[256];
extern const unsigned char* const kTimes10Glyphs[256];
extern const unsigned char* const kTimes24Glyphs[256];
extern const unsigned char* const kHelvetica10Glyphs[256];
extern const unsigned char* const kHelvetica12Glyphs[256];
extern const unsigned char* const kHelvetica18Glyphs[256];
