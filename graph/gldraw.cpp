#include "gldraw.h"

#include <GL/gl.h>

#include <cstdlib>

#include "gldraw_fonts.h"

namespace {

// In handle order, from handle 1.
const BitmapFont kFonts[] = {
    {"-misc-fixed-medium-r-normal--15-140-75-75-C-90-iso8859-1", 256, 16, kFixed9x15Glyphs, 0, 4},
    {"-misc-fixed-medium-r-normal--13-120-75-75-C-80-iso8859-1", 256, 14, kFixed8x13Glyphs, 0, 3},
    {"-adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1", 256, 14, kTimes10Glyphs, 0, 4},
    {"-adobe-times-medium-r-normal--24-240-75-75-p-124-iso8859-1", 256, 29, kTimes24Glyphs, 0, 7},
    {"-adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso8859-1", 256, 14, kHelvetica10Glyphs,
     0, 3},
    {"-adobe-helvetica-medium-r-normal--12-120-75-75-p-67-iso8859-1", 256, 16, kHelvetica12Glyphs,
     0, 4},
    {"-adobe-helvetica-medium-r-normal--18-180-75-75-p-98-iso8859-1", 256, 23, kHelvetica18Glyphs,
     0, 5},
};

[[noreturn]] void Fail(const char* message, int line) {
  LogBitmapTextError(message, line);
  std::exit(1);
}

}  // namespace

const BitmapFont* FindBitmapFont(unsigned handle) {
  if (handle < 1 || handle > sizeof kFonts / sizeof kFonts[0]) return nullptr;
  return &kFonts[handle - 1];
}

void glutBitmapCharacter(unsigned font, unsigned character) {
  const BitmapFont* bitmapFont = FindBitmapFont(font);
  if (!bitmapFont) Fail("Unknown font in glutBitmapCharacter", __LINE__);
  if (character < 1 || character > 255) Fail("Unknown character in glutBitmapCharacter", __LINE__);
  const unsigned char* glyph = bitmapFont->glyphs[character];

  // The glyph rows are packed byte by byte, whatever unpack settings the caller uses.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(glyph[0], bitmapFont->height, bitmapFont->originX, bitmapFont->originY, glyph[0], 0,
           glyph + 1);
  glPopClientAttrib();
}
