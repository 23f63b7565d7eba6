#include "graph/gldraw_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "graph/gl/gldraw.h"
#include "tests/gldraw/glyph_bits.h"

namespace {

// What one font's record must hold; fixed also decides what the codes below 32 are expected to
// share.
struct FontCase {
  const char* name;
  unsigned handle;
  const char* xName;
  int height;
  float originY;
  bool fixed;
};

const FontCase kFontCases[] = {
    {"Fixed9x15", Fixed9x15, "-misc-fixed-medium-r-normal--15-140-75-75-C-90-iso8859-1", 16, 4,
     true},
    {"Fixed8x13", Fixed8x13, "-misc-fixed-medium-r-normal--13-120-75-75-C-80-iso8859-1", 14, 3,
     true},
    {"Times10", Times10, "-adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1", 14, 4, false},
    {"Times24", Times24, "-adobe-times-medium-r-normal--24-240-75-75-p-124-iso8859-1", 29, 7,
     false},
    {"Helvetica10", Helvetica10, "-adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso8859-1",
     14, 3, false},
    {"Helvetica12", Helvetica12, "-adobe-helvetica-medium-r-normal--12-120-75-75-p-67-iso8859-1",
     16, 4, false},
    {"Helvetica18", Helvetica18, "-adobe-helvetica-medium-r-normal--18-180-75-75-p-98-iso8859-1",
     23, 5, false},
};

class FontTest : public testing::TestWithParam<FontCase> {
 protected:
  // Dereferences the lookup without a check, so a handle with no font must be caught by an
  // assertion before this is called.
  const BitmapFont& font() const { return *FindBitmapFont(GetParam().handle); }
  const unsigned char* glyph(int code) const { return font().glyphs[code]; }
};

TEST_P(FontTest, RecordMatchesItsXFont) {
  // Fatal on purpose: font() below would dereference the null pointer.
  ASSERT_NE(FindBitmapFont(GetParam().handle), nullptr);
  EXPECT_STREQ(font().xName, GetParam().xName);
  EXPECT_EQ(font().glyphCount, 256);
  EXPECT_EQ(font().height, GetParam().height);
  EXPECT_EQ(font().originX, 0.0f);
  EXPECT_EQ(font().originY, GetParam().originY);
}

TEST_P(FontTest, SpaceAndUnassignedCodesShareOneBlankGlyph) {
  // The glyph of the space is the reference that the other blank codes must point to.
  const unsigned char* blank = glyph(32);
  EXPECT_FALSE(GlyphHasInk(font(), blank));
  for (int code = 127; code <= 159; ++code) EXPECT_EQ(glyph(code), blank) << code;
  for (int code = 0; code < 32; ++code) {
    // The fixed fonts have glyphs apart from the blank one at the control codes; the proportional
    // fonts reuse the blank there.
    if (GetParam().fixed)
      EXPECT_NE(glyph(code), blank) << code;
    else
      EXPECT_EQ(glyph(code), blank) << code;
  }
  // Every other code has a glyph of its own.
  std::set<const unsigned char*> distinct;
  for (int code = 33; code <= 126; ++code) distinct.insert(glyph(code));
  for (int code = 160; code <= 255; ++code) distinct.insert(glyph(code));
  // 33 to 126 is 94 codes and 160 to 255 is 96. The set holds pointers, so a size of 190 proves
  // that no two of these codes share a glyph.
  EXPECT_EQ(distinct.size(), 94u + 96u);
  EXPECT_EQ(distinct.count(blank), 0u);
}

// The extra row of the cell lies below the deepest descender of the font.
TEST_P(FontTest, BottomRowIsBlank) {
  // Row 0 is the bottom row, as rows count upwards.
  for (int code = 0; code < 256; ++code)
    for (int x = 0; x < GlyphWidth(glyph(code)); ++x)
      EXPECT_FALSE(GlyphPixel(glyph(code), x, 0)) << code;
}

INSTANTIATE_TEST_SUITE_P(AllFonts, FontTest, testing::ValuesIn(kFontCases),
                         [](const testing::TestParamInfo<FontCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits or underscores.
                           return info.param.name;
                         });

TEST(FontTables, OnlyHandlesOneToSevenHaveFonts) {
  // 0 and 8 lie just outside the valid handles, and the last value is the largest a 32-bit
  // unsigned handle can take.
  EXPECT_EQ(FindBitmapFont(0), nullptr);
  EXPECT_EQ(FindBitmapFont(8), nullptr);
  EXPECT_EQ(FindBitmapFont(0xffffffffu), nullptr);
}

struct WidthCase {
  unsigned handle;
  int space, narrowest, widest;
};

// The fixed fonts, and the two fonts the graphs use. The narrowest glyph of Helvetica18 is its
// right quote at code 39; the straight apostrophe of today's Latin-1 font would be 3 wide.
TEST(FontTables, GlyphWidths) {
  const WidthCase cases[] = {
      {Fixed9x15, 9, 9, 9}, {Fixed8x13, 8, 8, 8}, {Helvetica10, 3, 2, 11}, {Helvetica18, 5, 4, 18}};
  for (const WidthCase& c : cases) {
    const BitmapFont& font = *FindBitmapFont(c.handle);
    // The starting values lie beyond any expected width, so the first glyph replaces both.
    int narrowest = 1000, widest = 0;
    for (int code = 0; code < 256; ++code) {
      narrowest = std::min(narrowest, GlyphWidth(font.glyphs[code]));
      widest = std::max(widest, GlyphWidth(font.glyphs[code]));
    }
    EXPECT_EQ(GlyphWidth(font.glyphs[32]), c.space) << c.handle;
    EXPECT_EQ(narrowest, c.narrowest) << c.handle;
    EXPECT_EQ(widest, c.widest) << c.handle;
  }
}

// 'A' in Helvetica10: 7 wide, its legs standing on the baseline, which is row 3 of the cell.
TEST(FontTables, Helvetica10LetterA) {
  const BitmapFont& font = *FindBitmapFont(Helvetica10);
  const unsigned char* a = font.glyphs['A'];
  ASSERT_EQ(GlyphWidth(a), 7);
  EXPECT_EQ(font.height, 14);
  // Rows 0 to 2 are the space for descenders, which this letter leaves empty.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_FALSE(GlyphPixel(a, x, y));
  EXPECT_TRUE(GlyphPixel(a, 0, 3));
  EXPECT_TRUE(GlyphPixel(a, 6, 3));
  // Between the feet at columns 0 and 6 the baseline row is empty, which tells the two legs from a
  // solid bar.
  for (int x = 1; x < 6; ++x) EXPECT_FALSE(GlyphPixel(a, x, 3)) << x;
}

// The characters of a UTF-8 text.
std::u32string Decoded(const std::string& text) {
  std::u32string decoded;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = text[i];
    // The lead byte alone gives the length, so the text is taken to be valid UTF-8; nothing is
    // refused here.
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // The shift leaves the lead's payload bits: 0x7f >> 2 is 0x1f for two bytes, 0x0f for three
    // and 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    // The bound on i + k keeps a character cut off at the end from reading past the text.
    for (int k = 1; k < length && i + k < text.size(); ++k) c = c << 6 | (text[i + k] & 0x3f);
    decoded += c;
    i += length;
  }
  return decoded;
}

// Every character of every translation has a glyph of its own in both fonts of the graphs:
// a catalogue changed without generating the wide glyphs again fails here.
TEST(WideGlyphs, CoverEveryCharacterOfTheCatalogues) {
  for (const char* language : {"de", "fr", "es", "cs", "id", "it", "ja", "ko", "nl", "pl", "pt_BR",
                               "ru", "tr", "uk", "vi", "zh_CN"}) {
    std::ifstream file(std::string(TOMOVEIL_PO_DIR) + "/" + language + ".po");
    ASSERT_TRUE(file) << language;
    std::stringstream text;
    text << file.rdbuf();
    std::set<char32_t> missing;
    for (char32_t c : Decoded(text.str())) {
      if (c < 0x20 || c == 0x7f) continue;
      for (unsigned handle : {Helvetica10, Helvetica18}) {
        const BitmapFont& font = *FindBitmapFont(handle);
        if (c != '?' && TextGlyph(font, c) == font.glyphs['?']) missing.insert(c);
      }
    }
    EXPECT_TRUE(missing.empty()) << language << " has " << missing.size()
                                 << " characters without a glyph, the first U+" << std::hex
                                 << static_cast<unsigned>(*missing.begin());
  }
}

// Vietnamese stacks two marks over a letter, or a hook the fonts lack: where they would reach past
// the cell they are pulled into it, but the letter under them stays as its plain form draws it
// and the marks keep rows of their own above it.
TEST(WideGlyphs, MarksAboveALetterFitTheCellAndLeaveTheLetterWhole) {
  struct Case {
    char32_t letter, plain;
    int markRows;  // the fewest rows of ink above the plain letter
  };
  const Case cases[] = {{U'ầ', U'a', 3}, {U'ẩ', U'a', 3}, {U'ế', U'e', 3}, {U'ỗ', U'o', 3},
                        {U'ở', U'ơ', 2}, {U'Ả', U'A', 2}, {U'ů', U'u', 2}};
  for (unsigned handle : {Helvetica10, Helvetica18}) {
    const BitmapFont& font = *FindBitmapFont(handle);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << handle << " U+" << std::hex << +c.letter);
      const unsigned char* glyph = TextGlyph(font, c.letter);
      const unsigned char* plain = TextGlyph(font, c.plain);
      ASSERT_NE(glyph, font.glyphs[static_cast<unsigned char>('?')]);
      ASSERT_EQ(GlyphWidth(glyph), GlyphWidth(plain));
      int top = 0;  // the plain letter's highest row of ink
      for (int y = 0; y < font.height; ++y)
        for (int x = 0; x < GlyphWidth(plain); ++x)
          if (GlyphPixel(plain, x, y)) top = y;
      for (int y = 0; y <= top; ++y)
        for (int x = 0; x < GlyphWidth(plain); ++x)
          EXPECT_EQ(GlyphPixel(glyph, x, y), GlyphPixel(plain, x, y)) << x << "," << y;
      int markRows = 0;
      for (int y = top + 1; y < font.height; ++y) {
        bool ink = false;
        for (int x = 0; x < GlyphWidth(glyph); ++x) ink = ink || GlyphPixel(glyph, x, y);
        markRows += ink;
      }
      EXPECT_GE(markRows, c.markRows);
    }
  }
}

}  // namespace
