#include "graph/svg_painter.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "graph/grey_png.h"
#include "graph/scene_words.h"
#include "graph/text_boxes.h"
#include "sim/number_text.h"

namespace {

// Canvas fractions (origin bottom left) to SVG pixels (origin top left).
class Page {
 public:
  static std::string Pixels(double value) { return FixedText(value, 2); }

  Page(int width, int height) : m_width(width), m_height(height) {}
  std::string Point(double x, double y) const {
    return Pixels(x * m_width) + "," + Pixels((1 - y) * m_height);
  }
  std::string Box(const PlotRect& r) const {
    return Place(r.left, r.top) + " width=\"" + Pixels((r.right - r.left) * m_width) +
           "\" height=\"" + Pixels((r.top - r.bottom) * m_height) + "\"";
  }
  std::string Place(double x, double y) const {
    return "x=\"" + Pixels(x * m_width) + "\" y=\"" + Pixels((1 - y) * m_height) + "\"";
  }

 private:
  int m_width, m_height;
};

std::string Colour(const Rgb& c) {
  auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  const char* const hex = "0123456789abcdef";
  std::string text = "#";
  for (const int b : {byte(c.r), byte(c.g), byte(c.b)}) text += {hex[b >> 4], hex[b & 15]};
  return text;
}

// A width or size in pixels, as "%g" writes it.
std::string Length(double pixels) {
  return NumberText(pixels, 6);
}

// The text as UTF-8 with the characters XML reserves escaped.
std::string Escaped(const std::u16string& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// Each raster as a PNG inside the file, stretched over its rectangle pixel block by pixel block.
void WriteImages(std::ostream& out, const Page& page, const SceneGraph& graph) {
  for (const SceneImage& image : graph.images) {
    out << "<image " << page.Box(image.rect)
        << " preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" "
           "xlink:href=\"data:image/png;base64,"
        << Base64(GreyPng(image.columns, image.rows, image.levels.data())) << "\"/>\n";
  }
}

void WriteCurves(std::ostream& out, const Page& page, const SceneGraph& graph) {
  out << "<clipPath id=\"graph" << graph.graph << "\"><rect " << page.Box(graph.clip)
      << "/></clipPath>\n";
  // Joined smoothly, as the canvas draws them.
  out << "<g clip-path=\"url(#graph" << graph.graph << ")\" fill=\"none\" stroke-width=\""
      << Length(graph.curveWidth) << "\" stroke-linejoin=\"round\">\n";
  for (const SceneCurve& curve : graph.curves) {
    for (const auto& strip : curve.strips) {
      out << "<polyline stroke=\"" << Colour(curve.colour) << "\" points=\"";
      for (const CanvasPoint& p : strip) out << page.Point(p.x, p.y) << ' ';
      out << "\"/>\n";
    }
  }
  out << "</g>\n";
}

// The glyphs of the bitmap fonts as paths, each defined once and placed by <use> where the
// OpenGL painter puts its bitmap, so that every renderer shows the PNG's very pixels.
class Glyphs {
 public:
  Glyphs(int width, int height) : m_width(width), m_height(height) {}

  // The <use> elements of the text's glyphs, defining those not yet defined.
  std::string Place(const SceneText& t) {
    std::string uses;
    const BitmapFont& font = *FindBitmapFont(t.font);
    PlaceGlyphs(t, m_width, m_height,
                [&](long left, long bottom, char16_t c, const unsigned char* glyph) {
                  const std::string id =
                      Define(t.font, c, t.glyphScale, ScaledGlyph(font, glyph, t.glyphScale));
                  if (!id.empty()) {
                    uses += "<use xlink:href=\"#" + id + "\" x=\"" + IntegerText(left) + "\" y=\"" +
                            IntegerText(m_height - bottom) + "\"/>";
                  }
                });
    return uses;
  }
  const std::string& Definitions() const { return m_definitions; }

 private:
  // The glyph's id, its path put in the definitions the first time; "" for a blank glyph.
  std::string Define(FontHandle font, char16_t c, double scale, const GlyphBitmap& bitmap) {
    const std::string id =
        "f" + IntegerText(font) + "s" + IntegerText(std::lround(scale * 10)) + "c" + IntegerText(c);
    const auto known = m_ids.find(id);
    if (known != m_ids.end()) return known->second ? id : "";
    // Each run of set pixels in a row is one rectangle, from the glyph's bottom left corner up.
    std::string d;
    const int rowBytes = (bitmap.width + 7) / 8;
    for (int row = 0; row < bitmap.height; ++row) {
      const unsigned char* bits = bitmap.rows.data() + static_cast<size_t>(row) * rowBytes;
      for (int x = 0; x < bitmap.width;) {
        if (!(bits[x / 8] & (0x80 >> (x % 8)))) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < bitmap.width && (bits[x / 8] & (0x80 >> (x % 8)))) ++x;
        d += "M" + IntegerText(start) + "," + IntegerText(-row - 1) + "h" + IntegerText(x - start) +
             "v1h-" + IntegerText(x - start) + "z";
      }
    }
    m_ids[id] = !d.empty();
    if (d.empty()) return "";
    m_definitions += "<path id=\"" + id + "\" d=\"" + d + "\"/>\n";
    return id;
  }

  int m_width, m_height;
  std::map<std::string, bool> m_ids;
  std::string m_definitions;
};

void WriteAxes(std::ostream& out, const Page& page, const SceneGraph& graph, Glyphs& glyphs) {
  const std::string ink = Colour(graph.ink);
  out << "<g fill=\"" << ink
      << "\" font-family=\"DejaVu Sans Mono, Liberation Mono, monospace\">\n";
  out << "<path fill=\"none\" stroke=\"" << ink << "\" stroke-width=\"" << Length(graph.axisWidth)
      << "\" d=\"";
  for (size_t i = 0; i + 1 < graph.segments.size(); i += 2) {
    const CanvasPoint& a = graph.segments[i];
    const CanvasPoint& b = graph.segments[i + 1];
    out << 'M' << page.Point(a.x, a.y) << 'L' << page.Point(b.x, b.y);
  }
  out << "\"/>\n";
  for (const SceneText& t : graph.texts) {
    // OpenGL draws no text whose raster position lies outside the picture.
    if (t.x < 0 || t.x > 1 || t.y < 0 || t.y > 1) continue;
    const BitmapFont& font = *FindBitmapFont(t.font);
    const std::string colour = Colour(t.colour);
    out << "<g";
    if (colour != ink) out << " fill=\"" << colour << '"';
    out << '>' << glyphs.Place(t) << "</g>\n";
    // The words as text too, unseen, for search and copying; sized like the bitmap font and
    // fitted to its width where a viewer knows textLength.
    out << "<text " << page.Place(t.x, t.y) << " fill-opacity=\"0\" font-size=\""
        << Length((t.font == Helvetica18 ? 18 : 10) * t.glyphScale) << "\" textLength=\""
        << RunWidth(font, t.text, t.glyphScale) << "\" lengthAdjust=\"spacingAndGlyphs\">"
        << Escaped(t.text) << "</text>\n";
  }
  out << "</g>\n";
}

}  // namespace

void WriteSvg(std::ostream& out, const Scene& scene) {
  const Page page(scene.width, scene.height);
  Glyphs glyphs(scene.width, scene.height);
  std::ostringstream body;
  for (const SceneGraph& graph : scene.graphs) {
    WriteImages(body, page, graph);
    WriteCurves(body, page, graph);
    WriteAxes(body, page, graph, glyphs);
  }
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
      << scene.width << "\" height=\"" << scene.height << "\" viewBox=\"0 0 " << scene.width << ' '
      << scene.height << "\">\n"
      << "<defs>\n"
      << glyphs.Definitions() << "</defs>\n"
      << "<rect width=\"" << scene.width << "\" height=\"" << scene.height << "\" fill=\""
      << Colour(scene.ground) << "\"/>\n"
      << body.str() << "</svg>\n";
}
