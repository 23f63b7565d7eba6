#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graph/gl/gldraw.h"
#include "graph/gldraw_fonts.h"
#include "tests/gldraw/gl_window.h"
#include "tests/gldraw/glyph_bits.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 64;

// Drawing goes to the back buffer of a small window, read back before any swap.
class GlTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_STREQ(OpenGlWindow(kWidth, kHeight), ""); }
  static void TearDownTestSuite() { CloseGlWindow(); }

  // One window pixel per unit, origin at the bottom left, cleared to black.
  void SetUp() override {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The red channel of every pixel, rows bottom first.
  static std::vector<unsigned char> ReadRed() {
    glFinish();
    std::vector<unsigned char> red(kWidth * kHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
    return red;
  }

  // Division rounding down, so that the pixels left of and below a glyph stay outside it.
  static int Floor(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
  }

  static float RasterX() {
    float position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return position[0];
  }

  // Expects the window to show exactly the glyph with its bitmap origin at (x, y), each font
  // pixel a block of scale x scale window pixels.
  static void ExpectOnlyGlyphAt(const std::vector<unsigned char>& red, unsigned handle,
                                unsigned code, int x, int y, int scale = 1) {
    const BitmapFont& font = *FindBitmapFont(handle);
    const unsigned char* glyph = TextGlyph(font, code);
    const int left = x - static_cast<int>(font.originX) * scale;
    const int bottom = y - static_cast<int>(font.originY) * scale;
    int wrong = 0;
    std::string first;
    for (int row = 0; row < kHeight; ++row)
      for (int column = 0; column < kWidth; ++column) {
        const int gx = Floor(column - left, scale), gy = Floor(row - bottom, scale);
        const bool inCell = gx >= 0 && gx < GlyphWidth(glyph) && gy >= 0 && gy < font.height;
        const bool ink = inCell && GlyphPixel(glyph, gx, gy);
        if ((red[row * kWidth + column] > 128) != ink && wrong++ == 0)
          first = std::to_string(column) + ", " + std::to_string(row);
      }
    EXPECT_EQ(wrong, 0) << "pixels differ from the glyph, the first at " << first;
  }
};

// Raster positions a quarter pixel into a pixel, so rounding cannot move the bitmap.
constexpr float kX = 20.25f;
constexpr float kY = 30.25f;

TEST_F(GlTest, LetterAIsDrawnInTheRasterColourAndAdvancesTheRasterPosition) {
  glColor3f(1, 1, 0);
  glRasterPos2f(kX, kY);
  glutBitmapCharacter(Helvetica10, 'A');
  EXPECT_FLOAT_EQ(RasterX(), kX + 7);

  const std::vector<unsigned char> red = ReadRed();
  ExpectOnlyGlyphAt(red, Helvetica10, 'A', 20, 30);

  // The ink box: 7 columns from the raster position, legs on the baseline, apex 8 rows up.
  int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
  for (int row = 0; row < kHeight; ++row)
    for (int column = 0; column < kWidth; ++column)
      if (red[row * kWidth + column] > 128) {
        minX = std::min(minX, column), maxX = std::max(maxX, column);
        minY = std::min(minY, row), maxY = std::max(maxY, row);
      }
  EXPECT_EQ(minX, 20);
  EXPECT_EQ(maxX, 26);
  EXPECT_EQ(minY, 30);
  EXPECT_EQ(maxY, 37);

  unsigned char rgb[3];
  glReadPixels(20, 30, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 255);
  EXPECT_EQ(rgb[2], 0);
}

// On a screen of several device pixels to a pixel a glyph keeps its shape, its origin below the
// baseline and its advance, all that many times larger.
TEST_F(GlTest, ScaledGlyphIsEveryFontPixelAsABlock) {
  const BitmapFont& font = *FindBitmapFont(Helvetica10);
  for (int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2f(kX, kY);
    DrawBitmapCharacter(Helvetica10, 'g', scale);
    EXPECT_FLOAT_EQ(RasterX(), kX + scale * GlyphWidth(font.glyphs['g']));
    ExpectOnlyGlyphAt(ReadRed(), Helvetica10, 'g', 20, 30, scale);
  }
}

// A translated text's characters beyond Latin-1 draw in the cell of the font they stand in, and
// one that no catalogue needs draws as a question mark rather than ending the program.
TEST_F(GlTest, WideCharactersDrawTheirOwnGlyphsInTheFontsCell) {
  struct Case {
    unsigned handle;
    unsigned code;
    unsigned drawnAs;
  };
  for (const Case& c : {Case{Helvetica10, 0x6df1, 0x6df1}, Case{Helvetica18, 0x6df1, 0x6df1},
                        Case{Helvetica18, 0xff08, 0xff08}, Case{Helvetica10, 0x2603, '?'}}) {
    SCOPED_TRACE(c.code);
    const BitmapFont& font = *FindBitmapFont(c.handle);
    const unsigned char* glyph = TextGlyph(font, c.code);
    EXPECT_EQ(glyph == font.glyphs['?'], c.drawnAs == '?');
    EXPECT_TRUE(GlyphHasInk(font, glyph));
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2f(kX, kY);
    DrawBitmapCharacter(c.handle, c.code, 1);
    EXPECT_FLOAT_EQ(RasterX(), kX + GlyphWidth(glyph));
    ExpectOnlyGlyphAt(ReadRed(), c.handle, c.drawnAs, 20, 30);
  }
}

TEST_F(GlTest, StringAdvancesBySumOfWidths) {
  const std::string text = "Depth (mm) -0.5";
  const BitmapFont& font = *FindBitmapFont(Helvetica18);
  glColor3f(1, 1, 1);
  glRasterPos2f(2.25f, kY);
  int sum = 0;
  for (unsigned char c : text) {
    EXPECT_FLOAT_EQ(RasterX(), 2.25f + sum) << c;
    glutBitmapCharacter(Helvetica18, c);
    sum += GlyphWidth(font.glyphs[c]);
  }
  EXPECT_FLOAT_EQ(RasterX(), 2.25f + sum);
  float position[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  EXPECT_FLOAT_EQ(position[1], kY);

  // The ink lies on one line within the string's cells.
  const std::vector<unsigned char> red = ReadRed();
  for (int row = 0; row < kHeight; ++row)
    for (int column = 0; column < kWidth; ++column)
      if (red[row * kWidth + column] > 128) {
        EXPECT_GE(column, 2);
        EXPECT_LT(column, 2 + sum);
        EXPECT_GE(row, 30 - 5);
        EXPECT_LT(row, 30 - 5 + font.height);
      }
}

TEST_F(GlTest, SpaceDrawsNothingAndAdvances) {
  glRasterPos2f(kX, kY);
  glutBitmapCharacter(Helvetica10, ' ');
  EXPECT_FLOAT_EQ(RasterX(), kX + 3);
  const std::vector<unsigned char> red = ReadRed();
  for (unsigned char value : red) ASSERT_EQ(value, 0);
}

// Unpack settings that would garble a byte-packed bitmap: they are overridden for the glyph
// and left as they were for the caller.
TEST_F(GlTest, CallersPixelStoreIsKept) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 2);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 3);
  glColor3f(1, 1, 1);
  glRasterPos2f(kX, kY);
  glutBitmapCharacter(Fixed9x15, 'g');
  ExpectOnlyGlyphAt(ReadRed(), Fixed9x15, 'g', 20, 30);

  const std::pair<GLenum, GLint> expected[] = {
      {GL_UNPACK_ALIGNMENT, 4}, {GL_UNPACK_LSB_FIRST, GL_TRUE}, {GL_UNPACK_ROW_LENGTH, 5},
      {GL_UNPACK_SKIP_ROWS, 2}, {GL_UNPACK_SKIP_PIXELS, 3},     {GL_UNPACK_SWAP_BYTES, GL_FALSE},
  };
  for (const auto& [name, value] : expected) {
    GLint actual = -1;
    glGetIntegerv(name, &actual);
    EXPECT_EQ(actual, value) << std::hex << name;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

}  // namespace
