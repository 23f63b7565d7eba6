/*
 * Writes the graphs as one SVG document: a ground rectangle, then for each drawn graph its curves
 * followed by its axes and texts. SVG paints in document order, so the axes lie over the curves.
 * The range is fetched once per graph and handed to both the curves and the axes layout, which
 * keeps the ticks and the curves in step. Positions stay canvas fractions until Page turns them
 * into pixels as they are written.
 */
#include "tools/figure_svg.h"

#include <string>

#include "graph/axes_layout.h"
#include "sim/number_text.h"

namespace {

// Canvas fractions (origin bottom left) to SVG pixels (origin top left).
class Page {
 public:
  static std::string Pixels(double value) { return FixedText(value, 2); }

  Page(int width, int height) : m_width(width), m_height(height) {}
  // On a page of 200 by 100, the fraction (0.25, 0.9) lands 50 pixels from the left and 10 from
  // the top.
  std::string Point(double x, double y) const {
    return Pixels(x * m_width) + "," + Pixels((1 - y) * m_height);
  }
  // SVG places a rectangle by its top left corner, hence r.top. The height is top minus bottom
  // because the fractions grow upwards.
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
  // Adding a half before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written
  // "80". Components must lie in 0 to 1, as each has just two hex digits.
  auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  const char* const hex = "0123456789abcdef";
  std::string text = "#";
  for (const int b : {byte(c.r), byte(c.g), byte(c.b)}) text += {hex[b >> 4], hex[b & 15]};
  return text;
}

// The text as UTF-8 with the characters XML reserves escaped.
std::string Escaped(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes hold U+0080 to U+07FF: U+00E9 becomes C3 A9.
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      // Three bytes, with 4, 6 and 6 bits of the code: U+4E2D becomes E4 B8 AD.
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

void WriteCurves(std::ostream& out, const Page& page, GraphId graph, const Simulation& state,
                 const PlotRange& range, const Palette& palette) {
  const PlotRect rect = GraphRect(graph);
  // Ids must be unique in a document, so the graph's number is part of the id, and the group below
  // refers to the same one.
  out << "<clipPath id=\"graph" << graph << "\"><rect " << page.Box(rect) << "/></clipPath>\n";
  // Two pixels wide and joined smoothly, as the canvas draws them.
  out << "<g clip-path=\"url(#graph" << graph
      << ")\" fill=\"none\" stroke-width=\"2\" stroke-linejoin=\"round\">\n";
  for (const GraphCurve& curve : GraphCurves(graph, state, palette)) {
    if (!curve.shown) continue;
    // Each strip is a polyline of its own, so no line joins the end of one strip to the start of
    // the next.
    for (const auto& strip :
         CurveStrips(curve.count, curve.x, curve.samples, curve.mode, range, rect)) {
      out << "<polyline stroke=\"" << Colour(curve.colour) << "\" points=\"";
      for (const CanvasPoint& p : strip) out << page.Point(p.x, p.y) << ' ';
      out << "\"/>\n";
    }
  }
  out << "</g>\n";
}

void WriteAxes(std::ostream& out, const Page& page, const AxesLayout& layout, const Rgb& ink) {
  out << "<g fill=\"" << Colour(ink)
      << "\" font-family=\"DejaVu Sans Mono, Liberation Mono, monospace\">\n";
  out << "<path fill=\"none\" stroke=\"" << Colour(ink) << "\" stroke-width=\"1\" d=\"";
  // The points come in pairs, two ends to a segment, each starting with its own move so that
  // neighbours are not joined. Testing i + 1 also covers an empty list, where size() - 1 would
  // wrap round.
  for (size_t i = 0; i + 1 < layout.segments.size(); i += 2) {
    const CanvasPoint& a = layout.segments[i];
    const CanvasPoint& b = layout.segments[i + 1];
    out << 'M' << page.Point(a.x, a.y) << 'L' << page.Point(b.x, b.y);
  }
  out << "\"/>\n";
  for (const AxisText& t : layout.texts) {
    // The bitmap fonts are 10 and 18 pixels high; a viewer that knows textLength fits the
    // outline font to the bitmap text's width, so no text runs into an axis.
    out << "<text " << page.Place(t.x, t.y) << " font-size=\"" << (t.size == kTitleText ? 18 : 10)
        << "\" textLength=\"" << TextWidth(t.size, t.text)
        << "\" lengthAdjust=\"spacingAndGlyphs\">" << Escaped(t.text) << "</text>\n";
  }
  out << "</g>\n";
}

}  // namespace

void WriteSvg(std::ostream& out, const Simulation& state, GraphViews& views, int width, int height,
              const SceneStyle& style) {
  const Page page(width, height);
  const Palette& palette = style.palette;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
      << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\""
      << Colour(palette.ground) << "\"/>\n";
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    if (!GraphDrawn(graph, state)) continue;
    const PlotRange& range = ViewRange(graph, state, views[graph]);
    WriteCurves(out, page, graph, state, range, palette);
    WriteAxes(out, page, LayOutAxes(graph, range), palette.ink);
  }
  out << "</svg>\n";
}
