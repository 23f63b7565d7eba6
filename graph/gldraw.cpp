#include "graph/gldraw.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "graph/gldraw_fonts.h"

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

// The rows of a glyph bitmap with each pixel repeated scale times across and each row scale
// times up, in the same packing.
std::vector<unsigned char> ScaledBitmap(const unsigned char* rows, int width, int height,
                                        int scale) {
  const int rowBytes = (width + 7) / 8;
  const int scaledBytes = (width * scale + 7) / 8;
  std::vector<unsigned char> scaled(static_cast<size_t>(scaledBytes) * height * scale, 0);
  for (int y = 0; y < height * scale; ++y) {
    const unsigned char* row = rows + (y / scale) * rowBytes;
    unsigned char* out = scaled.data() + static_cast<size_t>(y) * scaledBytes;
    for (int x = 0; x < width * scale; ++x) {
      const int source = x / scale;
      if (row[source / 8] & (0x80 >> (source % 8))) out[x / 8] |= 0x80 >> (x % 8);
    }
  }
  return scaled;
}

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
  DrawBitmapCharacter(font, character, 1);
}

void DrawBitmapCharacter(unsigned font, unsigned character, int scale) {
  const BitmapFont* bitmapFont = FindBitmapFont(font);
  if (!bitmapFont) Fail("Unknown font in glutBitmapCharacter", __LINE__);
  if (character < 1 || character > 255) Fail("Unknown character in glutBitmapCharacter", __LINE__);
  const unsigned char* glyph = bitmapFont->glyphs[character];
  const int width = glyph[0];
  std::vector<unsigned char> scaled;
  const unsigned char* bits = glyph + 1;
  if (scale > 1) {
    scaled = ScaledBitmap(bits, width, bitmapFont->height, scale);
    bits = scaled.data();
  }

  // The glyph rows are packed byte by byte, whatever unpack settings the caller uses.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(width * scale, bitmapFont->height * scale, bitmapFont->originX * scale,
           bitmapFont->originY * scale, width * scale, 0, bits);
  glPopClientAttrib();
}
