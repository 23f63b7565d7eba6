// The records of the seven bitmap fonts around their generated glyph tables.
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

void WriteToStandardError(const char* message, int line) {
  std::fprintf(stderr, "%s (gldraw line %d)\n", message, line);
}

// Never null, since SetBitmapTextErrorHandler puts the default in place of null; FailBitmapText
// calls it unchecked.
BitmapTextErrorHandler g_errorHandler = WriteToStandardError;

}  // namespace

void SetBitmapTextErrorHandler(BitmapTextErrorHandler handler) {
  g_errorHandler = handler ? handler : WriteToStandardError;
}

void FailBitmapText(const char* message, int line) {
  g_errorHandler(message, line);
  // The exit keeps the noreturn promise even when the handler returns; callers go on to use their
  // font without another check.
  std::exit(1);
}

const BitmapFont* FindBitmapFont(unsigned handle) {
  // 0 must be turned away before the subtraction, where an unsigned handle would wrap.
  if (handle < 1 || handle > sizeof kFonts / sizeof kFonts[0]) return nullptr;
  return &kFonts[handle - 1];
}

int ScaledLength(double pixels, double scale) {
  return static_cast<int>(std::lround(pixels * scale));
}

int RunWidth(const BitmapFont& font, const std::u16string& text, double scale) {
  int width = 0;
  // Each glyph begins with its advance.
  for (char16_t c : text) {
    // Each advance is rounded before it is added, as drawing rounds each one: three glyphs 5 wide
    // at scale 1.5 take 3 x 8 = 24 pixels, not the 23 of their rounded sum.
    if (c >= 1) width += ScaledLength(TextGlyph(font, c)[0], scale);
  }
  return width;
}

GlyphBitmap ScaledGlyph(const BitmapFont& font, const unsigned char* glyph, double scale) {
  const int width = glyph[0];
  const unsigned char* rows = glyph + 1;
  const int rowBytes = (width + 7) / 8;
  GlyphBitmap scaled{ScaledLength(width, scale), ScaledLength(font.height, scale), {}};
  const int scaledBytes = (scaled.width + 7) / 8;
  scaled.rows.assign(static_cast<size_t>(scaledBytes) * scaled.height, 0);
  for (int y = 0; y < scaled.height; ++y) {
    // Truncation keeps the source row inside the glyph even when the height was rounded up: 9 rows
    // at 1.5 become 14, and the last, 13 / 1.5, reads row 8.
    const unsigned char* row = rows + static_cast<int>(y / scale) * rowBytes;
    unsigned char* out = scaled.rows.data() + static_cast<size_t>(y) * scaledBytes;
    for (int x = 0; x < scaled.width; ++x) {
      const int source = static_cast<int>(x / scale);
      // Only set pixels are written, so the rows must start as zeros; pixel 9 is bit 0x40 of byte
      // 1.
      if (row[source / 8] & (0x80 >> (source % 8))) out[x / 8] |= 0x80 >> (x % 8);
    }
  }
  return scaled;
}
