#include "web/src/scene_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "graph/gldraw_fonts.h"
#include "graph/plot_math.h"

namespace {

// A glyph bitmap as its command carries it: the size and the row bytes three to a number.
struct PackedGlyph {
  int width, rows;
  std::vector<float> bytes;
};

PackedGlyph Pack(const GlyphBitmap& glyph) {
  PackedGlyph packed{glyph.width, glyph.height, {}};
  for (size_t i = 0; i < glyph.rows.size(); i += 3) {
    unsigned value = 0;
    for (size_t k = 0; k < 3 && i + k < glyph.rows.size(); ++k) value |= glyph.rows[i + k] << 8 * k;
    packed.bytes.push_back(static_cast<float>(value));
  }
  return packed;
}

// The pixels an unsmoothed line covers from a to b along it, at `at` across it (in window
// coordinates, from the bottom left), as OpenGL rasterises an axis-aligned line: the first pixel
// and the end along it, the first pixel and the count across it.
struct LineSpan {
  double from, to, first, across;
};

LineSpan SpanOf(double width, double a, double b, double at) {
  if (width == 1) {
    // One pixel wide: the pixels whose diamond it leaves, which depends on how far off a pixel
    // centre it runs; a line on a pixel edge belongs to the pixel below or left of it.
    const double pixel = std::ceil(at) - 1;
    const double off = std::fabs(at - pixel - 0.5);
    return {std::floor(a + off), std::floor(b + off), pixel, 1};
  }
  // Wider: the pixel centres within width / 2 of it. Along the line Mesa moves both ends half a
  // pixel back and keeps the centres after the first end up to the second.
  const double first = std::ceil(at - width / 2 - 0.5);
  return {std::floor(a), std::floor(b), first, std::ceil(at + width / 2 - 0.5) - first};
}

class CommandList {
 public:
  CommandList(int width, int height, std::vector<float>& out)
      : m_width(width), m_height(height), m_out(out) {}

  void Add(std::initializer_list<double> values) {
    for (double v : values) m_out.push_back(static_cast<float>(v));
  }

  void Colour(SceneCommand code, const Rgb& c) {
    const auto byte = [](float v) {
      return static_cast<double>(std::lround(std::clamp(static_cast<double>(v), 0.0, 1.0) * 255));
    };
    Add({static_cast<double>(code), byte(c.r), byte(c.g), byte(c.b)});
  }

  // The pixels whose centres lie inside the rectangle, as the window's scissor box.
  void Clip(const PlotRect& r) {
    const auto pixel = [](double fraction, int size) {
      return static_cast<double>(std::lround(fraction * size));
    };
    Rect(kClip, pixel(r.left, m_width), pixel(r.bottom, m_height), pixel(r.right, m_width),
         pixel(r.top, m_height));
  }

  void Strip(double width, const std::vector<CanvasPoint>& points) {
    Add({kStrip, width, static_cast<double>(points.size())});
    for (const CanvasPoint& p : points) {
      m_out.push_back(static_cast<float>(X(p.x)));
      m_out.push_back(static_cast<float>(m_height - Y(p.y)));
    }
  }

  // Unsmoothed lines, pairs of ends, as whole-pixel rectangles where they run along an axis.
  void Segments(double width, const std::vector<CanvasPoint>& ends) {
    const size_t count = m_out.size() + 1;
    Add({kRects, 0});
    int rects = 0;
    for (size_t k = 0; k + 1 < ends.size(); k += 2) {
      const double x0 = X(ends[k].x), y0 = Y(ends[k].y), x1 = X(ends[k + 1].x),
                   y1 = Y(ends[k + 1].y);
      if (x0 == x1) {
        const LineSpan s = SpanOf(width, std::min(y0, y1), std::max(y0, y1), x0);
        Add({s.first, m_height - s.to, s.across, s.to - s.from});
      } else if (y0 == y1) {
        const LineSpan s = SpanOf(width, std::min(x0, x1), std::max(x0, x1), y0);
        Add({s.from, m_height - s.first - s.across, s.to - s.from, s.across});
      } else {
        m_angled.push_back({x0, y0, x1, y1});
        continue;
      }
      ++rects;
    }
    m_out[count] = static_cast<float>(rects);
    for (const std::array<double, 4>& l : m_angled) {
      Add({kLine, width, l[0], m_height - l[1], l[2], m_height - l[3]});
    }
    m_angled.clear();
  }

  void Image(const SceneImage& image) {
    const double left = X(image.rect.left), right = X(image.rect.right);
    const double bottom = Y(image.rect.bottom), top = Y(image.rect.top);
    Add({kImage, left, m_height - top, right - left, top - bottom,
         static_cast<double>(image.columns), static_cast<double>(image.rows)});
    const std::vector<std::uint8_t>& levels = image.levels;
    for (size_t i = 0; i < levels.size(); i += 3) {
      unsigned value = 0;
      for (size_t k = 0; k < 3 && i + k < levels.size(); ++k) value |= levels[i + k] << 8 * k;
      m_out.push_back(static_cast<float>(value));
    }
  }

  // The glyphs of a text as OpenGL's bitmaps land: the raster position a float in window
  // coordinates, each bitmap on the pixel below it less the font's origin, then moved on by
  // the bitmap's width.
  void Text(const SceneText& text) {
    const BitmapFont& font = *FindBitmapFont(text.font);
    const float epsilon = 0.0001f;
    float x = static_cast<float>(X(text.x));
    const float y = static_cast<float>(Y(text.y));
    const int originX = ScaledLength(font.originX, text.glyphScale);
    const int originY = ScaledLength(font.originY, text.glyphScale);
    Colour(kColour, text.colour);
    for (char16_t c : text.text) {
      if (c < 1) continue;
      const PackedGlyph& glyph = Packed(font, TextGlyph(font, c), text.glyphScale);
      const double bottom = std::floor(y + epsilon - originY);
      Add({kGlyph, std::floor(x + epsilon - originX), m_height - 1 - bottom,
           static_cast<double>(glyph.width), static_cast<double>(glyph.rows)});
      m_out.insert(m_out.end(), glyph.bytes.begin(), glyph.bytes.end());
      x += static_cast<float>(glyph.width);
    }
  }

 private:
  // A rectangle of whole pixels given by its window corners.
  void Rect(SceneCommand code, double x0, double y0, double x1, double y1) {
    Add({static_cast<double>(code), x0, m_height - y1, x1 - x0, y1 - y0});
  }

  // A canvas fraction in window pixels, as OpenGL reaches it.
  double X(double fraction) const { return WindowCoordinate(fraction, m_width); }
  double Y(double fraction) const { return WindowCoordinate(fraction, m_height); }

  // Every picture draws the same few glyphs at the same scales: each is scaled once.
  static const PackedGlyph& Packed(const BitmapFont& font, const unsigned char* glyph,
                                   double scale) {
    static std::map<std::tuple<const BitmapFont*, const unsigned char*, double>, PackedGlyph>
        packed;
    const auto key = std::make_tuple(&font, glyph, scale);
    auto found = packed.find(key);
    if (found == packed.end()) {
      found = packed.emplace(key, Pack(ScaledGlyph(font, glyph, scale))).first;
    }
    return found->second;
  }

  int m_width, m_height;
  std::vector<float>& m_out;
  std::vector<std::array<double, 4>> m_angled;
};

}  // namespace

void SceneCommands(const Scene& scene, std::vector<float>& commands) {
  commands.clear();
  CommandList list(scene.width, scene.height, commands);
  list.Colour(kClear, scene.ground);
  for (const SceneGraph& graph : scene.graphs) {
    for (const SceneImage& image : graph.images) list.Image(image);
    for (const SceneCurve& curve : graph.curves) {
      if (curve.strips.empty()) continue;
      list.Colour(kColour, curve.colour);
      list.Clip(graph.clip);
      for (const std::vector<CanvasPoint>& strip : curve.strips) {
        list.Strip(graph.curveWidth, strip);
      }
      list.Add({kUnclip});
    }
    list.Colour(kColour, graph.ink);
    list.Segments(graph.axisWidth, graph.segments);
    for (const SceneText& text : graph.texts) list.Text(text);
  }
}
