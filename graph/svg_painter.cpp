#include "graph/svg_painter.h"

#include <cstdio>
#include <string>

#include "graph/scene_words.h"

namespace {

// Canvas fractions (origin bottom left) to SVG pixels (origin top left).
class Page {
 public:
  Page(int width, int height) : m_width(width), m_height(height) {}
  std::string Point(double x, double y) const {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", x * m_width, (1 - y) * m_height);
    return text;
  }
  std::string Box(const PlotRect& r) const {
    char text[128];
    std::snprintf(text, sizeof text, R"(x="%.2f" y="%.2f" width="%.2f" height="%.2f")",
                  r.left * m_width, (1 - r.top) * m_height, (r.right - r.left) * m_width,
                  (r.top - r.bottom) * m_height);
    return text;
  }
  std::string Place(double x, double y) const {
    char text[64];
    std::snprintf(text, sizeof text, R"(x="%.2f" y="%.2f")", x * m_width, (1 - y) * m_height);
    return text;
  }

 private:
  int m_width, m_height;
};

std::string Colour(const Rgb& c) {
  auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string Length(double pixels) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", pixels);
  return text;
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
