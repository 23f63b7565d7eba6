#include "web/src/scene_commands.h"

#include <cmath>
#include <map>
#include <tuple>

#include "graph/gldraw_fonts.h"
#include "graph/plot_math.h"

namespace {

class CommandList {
 public:
  CommandList(int width, int height, std::vector<double>& out)
      : m_width(width), m_height(height), m_out(out) {}

  void Add(std::initializer_list<double> values) {
    for (double v : values) m_out.push_back(v);
  }
  void Colour(const Rgb& c) { Add({kColour, c.r, c.g, c.b}); }

  // The pixels whose centres lie inside the rectangle, as the window's scissor box.
  void Clip(const PlotRect& r) {
    const auto pixel = [](double fraction, int size) {
      return static_cast<double>(std::lround(fraction * size));
    };
    Add({kClip, pixel(r.left, m_width), pixel(r.bottom, m_height), pixel(r.right, m_width),
         pixel(r.top, m_height)});
  }

  void Points(SceneCommand code, double width, const std::vector<CanvasPoint>& points) {
    Add({static_cast<double>(code), width, static_cast<double>(points.size())});
    for (const CanvasPoint& p : points) {
      m_out.push_back(X(p.x));
      m_out.push_back(Y(p.y));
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
    Colour(text.colour);
    for (char16_t c : text.text) {
      if (c < 1) continue;
      const GlyphBitmap& glyph = Scaled(font, TextGlyph(font, c), text.glyphScale);
      Add({kGlyph, std::floor(x + epsilon - originX), std::floor(y + epsilon - originY),
           static_cast<double>(glyph.width), static_cast<double>(glyph.height)});
      m_out.insert(m_out.end(), glyph.rows.begin(), glyph.rows.end());
      x += static_cast<float>(glyph.width);
    }
  }

  // A rectangle as OpenGL fills it: the pixels whose centres lie inside its window corners.
  void Panel(const ScenePanel& panel) {
    Colour(panel.colour);
    Add({kPanel, X(panel.box.left), Y(panel.box.bottom), X(panel.box.right), Y(panel.box.top)});
  }

 private:
  // A canvas fraction in window pixels, as OpenGL reaches it.
  double X(double fraction) const { return WindowCoordinate(fraction, m_width); }
  double Y(double fraction) const { return WindowCoordinate(fraction, m_height); }

  // Every picture draws the same few glyphs at the same scales: each is scaled once.
  static const GlyphBitmap& Scaled(const BitmapFont& font, const unsigned char* glyph,
                                   double scale) {
    static std::map<std::tuple<const BitmapFont*, const unsigned char*, double>, GlyphBitmap>
        scaled;
    const auto key = std::make_tuple(&font, glyph, scale);
    auto found = scaled.find(key);
    if (found == scaled.end()) found = scaled.emplace(key, ScaledGlyph(font, glyph, scale)).first;
    return found->second;
  }

  int m_width, m_height;
  std::vector<double>& m_out;
};

}  // namespace

void SceneCommands(const Scene& scene, std::vector<double>& commands) {
  commands.clear();
  CommandList list(scene.width, scene.height, commands);
  list.Add({kClear, scene.ground.r, scene.ground.g, scene.ground.b});
  for (const SceneGraph& graph : scene.graphs) {
    for (const SceneCurve& curve : graph.curves) {
      if (curve.strips.empty()) continue;
      list.Colour(curve.colour);
      list.Clip(graph.clip);
      for (const std::vector<CanvasPoint>& strip : curve.strips) {
        list.Points(kStrip, graph.curveWidth, strip);
      }
      list.Add({kUnclip});
    }
    for (const ScenePanel& panel : graph.panels) list.Panel(panel);
    list.Colour(graph.ink);
    list.Points(kSegments, graph.axisWidth, graph.segments);
    for (const SceneText& text : graph.texts) list.Text(text);
  }
}
