#include "web/src/scene_commands.h"

#include <cmath>

#include "graph/axes_layout.h"
#include "graph/gldraw.h"
#include "graph/gldraw_fonts.h"

namespace {

// Until the fonts' records leave the OpenGL text code: the two fonts the graphs use.
const BitmapFont kSmall = {"", 256, 14, kHelvetica10Glyphs, 0, 3};
const BitmapFont kTitle = {"", 256, 23, kHelvetica18Glyphs, 0, 5};
}  // namespace
const BitmapFont* FontOf(unsigned handle) {
  return handle == Helvetica18 ? &kTitle : &kSmall;
}
namespace {

class CommandList {
 public:
  CommandList(int width, int height) : m_width(width), m_height(height) {}

  void Add(std::initializer_list<double> values) { m_out.insert(m_out.end(), values); }
  void Colour(const Rgb& c) { Add({kColour, c.r, c.g, c.b}); }

  // The pixels whose centres lie inside the rectangle, as the window's scissor box.
  void Clip(const PlotRect& r) {
    Add({kClip, static_cast<double>(std::lround(r.left * m_width)),
         static_cast<double>(std::lround(r.bottom * m_height)),
         static_cast<double>(std::lround(r.right * m_width)),
         static_cast<double>(std::lround(r.top * m_height))});
  }

  void Points(SceneCommand code, double width, const std::vector<CanvasPoint>& points) {
    Add({static_cast<double>(code), width, static_cast<double>(points.size())});
    for (const CanvasPoint& p : points) Add({Window(p.x, m_width), Window(p.y, m_height)});
  }

  // A canvas fraction in window pixels as OpenGL reaches it: the vertex as a float, through the
  // unit square's projection and the viewport in float arithmetic, so that a line on a pixel
  // edge falls on the same side.
  static double Window(double fraction, int size) {
    const float half = size / 2.0f;
    return (static_cast<float>(fraction) * 2.0f - 1.0f) * half + half;
  }

  // The glyphs of a text whose raster position is (x, y) in canvas fractions. Like OpenGL, the
  // raster position is a float in window coordinates and a bitmap lands on the pixel below it.
  void Text(unsigned font, double x, double y, const std::u16string& text, int scale) {
    const BitmapFont* f = FontOf(font);
    float rx = static_cast<float>(Window(x, m_width));
    const float ry = static_cast<float>(Window(y, m_height));
    const float epsilon = 0.0001f;
    std::vector<double> glyphs;
    for (char16_t c : text) {
      if (c < 1 || c > 255) continue;
      glyphs.insert(glyphs.end(),
                    {static_cast<double>(c), std::floor(rx + epsilon - f->originX * scale),
                     std::floor(ry + epsilon - f->originY * scale)});
      rx += static_cast<float>(f->glyphs[c][0] * scale);
    }
    Add({kGlyphs, static_cast<double>(font), static_cast<double>(scale),
         static_cast<double>(glyphs.size() / 3)});
    m_out.insert(m_out.end(), glyphs.begin(), glyphs.end());
  }

  std::vector<double> Take() { return std::move(m_out); }
  int width() const { return m_width; }

 private:
  int m_width, m_height;
  std::vector<double> m_out;
};

void AddGraph(CommandList& list, GraphId graph, const Simulation& state, GraphView& view,
              int scale) {
  if (!GraphDrawn(graph, state)) return;
  const PlotRange& r = ViewRange(graph, state, view);
  const PlotRect rect = GraphRect(graph);
  for (const GraphCurve& curve : GraphCurves(graph, state)) {
    if (!curve.shown || curve.count < 2) continue;
    list.Colour(curve.colour);
    list.Clip(rect);
    for (const auto& strip : CurveStrips(curve.count, curve.x, curve.samples, curve.mode,
                                         {r.xmin, r.xmax, r.ymin, r.ymax}, rect)) {
      list.Points(kStrip, 2.0 * scale, ThinToColumns(strip, 1.0 / list.width()));
    }
    list.Add({kUnclip});
  }
  list.Colour(kScreenPalette.ink);
  const AxesLayout layout = LayOutAxes(graph, r);
  list.Points(kSegments, scale, layout.segments);
  for (const AxisText& t : layout.texts) {
    list.Text(t.size == kTitleText ? Helvetica18 : Helvetica10, t.x, t.y, t.text, scale);
  }
}

}  // namespace

std::vector<double> SceneCommands(const Simulation& state, GraphViews& views, int width, int height,
                                  int scale) {
  CommandList list(width, height);
  const Rgb& ground = kScreenPalette.ground;
  list.Add({kClear, ground.r, ground.g, ground.b});
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    AddGraph(list, graph, state, views[graph], scale);
  }
  return list.Take();
}
