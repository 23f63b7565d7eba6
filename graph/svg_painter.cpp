#include "graph/svg_painter.h"

#include <string>

#include "graph/scene_words.h"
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

void WriteAxes(std::ostream& out, const Page& page, const SceneGraph& graph) {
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
    const BitmapFont& font = *FindBitmapFont(t.font);
    const std::string colour = Colour(t.colour);
    // The bitmap fonts are 10 and 18 pixels high; a viewer that knows textLength fits the
    // outline font to the bitmap text's width, so no text runs into an axis.
    out << "<text " << page.Place(t.x, t.y);
    if (colour != ink) out << " fill=\"" << colour << '"';
    out << " font-size=\"" << Length((t.font == Helvetica18 ? 18 : 10) * t.glyphScale)
        << "\" textLength=\"" << RunWidth(font, t.text, t.glyphScale)
        << "\" lengthAdjust=\"spacingAndGlyphs\">" << Escaped(t.text) << "</text>\n";
  }
  out << "</g>\n";
}

}  // namespace

void WriteSvg(std::ostream& out, const Scene& scene) {
  const Page page(scene.width, scene.height);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << scene.width << "\" height=\""
      << scene.height << "\" viewBox=\"0 0 " << scene.width << ' ' << scene.height << "\">\n"
      << "<rect width=\"" << scene.width << "\" height=\"" << scene.height << "\" fill=\""
      << Colour(scene.ground) << "\"/>\n";
  for (const SceneGraph& graph : scene.graphs) {
    WriteCurves(out, page, graph);
    WriteAxes(out, page, graph);
  }
  out << "</svg>\n";
}
