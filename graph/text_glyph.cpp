/*
 * Finds the bitmap of a character by direct index for codes 1 to 255 and by binary search in the
 * font's wide table for any other code.
 */
#include <algorithm>

#include "graph/gldraw_fonts.h"

const unsigned char* TextGlyph(const BitmapFont& font, unsigned character) {
  if (character >= 1 && character <= 255) return font.glyphs[character];
  const WideGlyph* first = nullptr;
  int count = 0;
  if (font.glyphs == kHelvetica10Glyphs) {
    first = kHelvetica10WideGlyphs, count = kHelvetica10WideGlyphCount;
  } else if (font.glyphs == kHelvetica18Glyphs) {
    first = kHelvetica18WideGlyphs, count = kHelvetica18WideGlyphCount;
  }
  const WideGlyph* last = first + count;
  // The search needs the table sorted by code; a font with no wide table gives an empty range, so
  // the glyph of '?' is returned.
  const WideGlyph* found = std::lower_bound(
      first, last, character, [](const WideGlyph& g, unsigned code) { return g.code < code; });
  return found != last && found->code == character ? found->glyph : font.glyphs[static_cast<unsigned char>('?')];
}
