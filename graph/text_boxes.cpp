#include "graph/text_boxes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "graph/gldraw_fonts.h"

namespace {

bool Empty(const PixelBox& b) {
  return b.left > b.right;
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The boxes that texts must keep off, and those of the texts kept so far.
class Room {
 public:
  Room(const std::vector<SceneGraph>& graphs, int width, int height)
      : m_width(width), m_height(height) {
    for (const SceneGraph& graph : graphs) {
      const PlotRect& clip = graph.clip;
      // The axis lines lie along the rectangle's left and bottom edges, just outside it.
      m_taken.push_back({clip.left * width - graph.axisWidth,
                         clip.bottom * height - graph.axisWidth, clip.right * width,
                         clip.top * height});
      const double half = graph.axisWidth / 2;
      for (size_t i = 0; i + 1 < graph.segments.size(); i += 2) {
        const CanvasPoint& a = graph.segments[i];
        const CanvasPoint& b = graph.segments[i + 1];
        m_lines.push_back({std::min(a.x, b.x) * width - half, std::min(a.y, b.y) * height - half,
                           std::max(a.x, b.x) * width + half, std::max(a.y, b.y) * height + half});
      }
    }
  }
  // Whether the box meets an axis line or tick.
  bool OnLines(const PixelBox& box) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const PixelBox& line) { return Overlap(box, line); });
  }
  // Whether the box is inside the picture and off everything taken; if so it is taken too.
  bool Take(const PixelBox& box) {
    if (Empty(box)) return true;
    // A text's last pixel may land a rounding beyond where its place says.
    constexpr double kRounding = 1e-6;
    if (box.left < -kRounding || box.bottom < -kRounding || box.right > m_width + kRounding ||
        box.top > m_height + kRounding) {
      return false;
    }
    for (const PixelBox& taken : m_taken) {
      if (Overlap(box, taken)) return false;
    }
    m_taken.push_back(box);
    return true;
  }

 private:
  int m_width, m_height;
  std::vector<PixelBox> m_taken;
  std::vector<PixelBox> m_lines;
};

}  // namespace

void PlaceGlyphs(const SceneText& text, int width, int height,
                 const std::function<void(long left, long bottom, char16_t character,
                                          const unsigned char* glyph)>& each) {
  const BitmapFont& font = *FindBitmapFont(text.font);
  // Where OpenGL puts a bitmap: its raster position, less the origin, rounded down (Mesa adds a
  // small epsilon first); the raster position advances by each glyph's scaled width.
  constexpr float kEpsilon = 0.0001f;
  const int originX = ScaledLength(font.originX, text.glyphScale);
  const int originY = ScaledLength(font.originY, text.glyphScale);
  float x = static_cast<float>(WindowCoordinate(text.x, width));
  const float y = static_cast<float>(WindowCoordinate(text.y, height));
  for (char16_t c : text.text) {
    if (c < 1) continue;
    const unsigned char* glyph = TextGlyph(font, c);
    each(std::lround(std::floor(x + kEpsilon - originX)),
         std::lround(std::floor(y + kEpsilon - originY)), c, glyph);
    x += static_cast<float>(ScaledLength(glyph[0], text.glyphScale));
  }
}

namespace {

// The box of the pixels a scaled glyph sets, from its bitmap's bottom left corner.
PixelBox GlyphInk(const BitmapFont& font, const unsigned char* glyph, double scale) {
  // Every picture draws the same few glyphs at the same scales: each is measured once.
  thread_local std::map<std::pair<const unsigned char*, double>, PixelBox> measured;
  const auto key = std::make_pair(glyph, scale);
  if (const auto known = measured.find(key); known != measured.end()) return known->second;
  const GlyphBitmap bitmap = ScaledGlyph(font, glyph, scale);
  const int rowBytes = (bitmap.width + 7) / 8;
  PixelBox box{1, 0, 0, 0};
  for (int row = 0; row < bitmap.height; ++row) {
    for (int column = 0; column < bitmap.width; ++column) {
      if (!(bitmap.rows[row * rowBytes + column / 8] & (0x80 >> (column % 8)))) continue;
      box = Empty(box)
                ? PixelBox{double(column), double(row), column + 1.0, row + 1.0}
                : PixelBox{std::min(box.left, double(column)), std::min(box.bottom, double(row)),
                           std::max(box.right, column + 1.0), std::max(box.top, row + 1.0)};
    }
  }
  return measured[key] = box;
}

}  // namespace

PixelBox InkBox(const SceneText& text, int width, int height) {
  const BitmapFont& font = *FindBitmapFont(text.font);
  PixelBox box{1, 0, 0, 0};
  PlaceGlyphs(
      text, width, height, [&](long left, long bottom, char16_t, const unsigned char* glyph) {
        const PixelBox ink = GlyphInk(font, glyph, text.glyphScale);
        if (Empty(ink)) return;
        const PixelBox placed{left + ink.left, bottom + ink.bottom, left + ink.right,
                              bottom + ink.top};
        box = Empty(box)
                  ? placed
                  : PixelBox{std::min(box.left, placed.left), std::min(box.bottom, placed.bottom),
                             std::max(box.right, placed.right), std::max(box.top, placed.top)};
      });
  return box;
}

bool IsTickNumber(const SceneText& text) {
  // With a decimal comma or a minus sign too, as a language may write them.
  return !text.text.empty() &&
         text.text.find_first_not_of(u"-.,0123456789e+\u2212") == std::u16string::npos;
}

bool KeepTextsClear(std::vector<SceneGraph>& graphs, int width, int height) {
  Room room(graphs, width, height);
  bool clear = true;
  for (const SceneGraph& graph : graphs) {
    for (const SceneText& text : graph.texts) {
      if (IsTickNumber(text)) continue;
      const PixelBox box = InkBox(text, width, height);
      clear = room.Take(box) && !room.OnLines(box) && clear;
    }
  }
  // A number on its ticks is not left out alone: the numbers' usual place does not fit.
  for (SceneGraph& graph : graphs) {
    std::erase_if(graph.texts, [&](const SceneText& text) {
      if (!IsTickNumber(text)) return false;
      const PixelBox box = InkBox(text, width, height);
      clear = clear && !room.OnLines(box);
      return room.OnLines(box) || !room.Take(box);
    });
  }
  return clear;
}
