#include "graph/gl/gldraw.h"

#include <GL/gl.h>

void glutBitmapCharacter(unsigned font, unsigned character) {
  if (FindBitmapFont(font) && character > 255) {
    FailBitmapText("Unknown character in glutBitmapCharacter", __LINE__);
  }
  DrawBitmapCharacter(font, character, 1);
}

void DrawBitmapCharacter(unsigned font, unsigned character, double scale) {
  const BitmapFont* bitmapFont = FindBitmapFont(font);
  if (!bitmapFont) FailBitmapText("Unknown font in glutBitmapCharacter", __LINE__);
  if (character < 1) FailBitmapText("Unknown character in glutBitmapCharacter", __LINE__);
  const unsigned char* glyph = TextGlyph(*bitmapFont, character);
  GlyphBitmap bitmap{glyph[0], bitmapFont->height, {}};
  const unsigned char* bits = glyph + 1;
  if (scale != 1) {
    bitmap = ScaledGlyph(*bitmapFont, glyph, scale);
    bits = bitmap.rows.data();
  }

  // The glyph rows are packed byte by byte, whatever unpack settings the caller uses.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(bitmap.width, bitmap.height, ScaledLength(bitmapFont->originX, scale),
           ScaledLength(bitmapFont->originY, scale), bitmap.width, 0, bits);
  glPopClientAttrib();
}
