#include "graph/scene_notes.h"

#include <algorithm>
#include <cmath>

#include "graph/scene_words.h"
#include "sim/number_text.h"
#include "sim/readouts.h"
#include "sim/simulation.h"
#include "sim/translatable.h"

namespace {

// Four significant digits, whatever the locale.
std::string Number(double value) {
  return NumberText(value, 4);
}

// The translated line with each "%s" replaced by the next number.
std::u16string Line(const char* english, std::initializer_list<double> numbers) {
  std::u16string line = SceneWords(english);
  for (double n : numbers) {
    const size_t at = line.find(u"%s");
    if (at == std::u16string::npos) break;
    line.replace(at, 2, FromUtf8(Number(n)));
  }
  return line;
}

// The lines of a block, right-aligned a few pixels inside the rectangle's top right corner,
// one font height apart, on a panel of the ground that hides the curves behind them.
class Block {
 public:
  Block(SceneGraph& graph, const TextFrame& frame, const Rgb& ground)
      : m_graph(graph), m_frame(frame), m_ground(ground), m_first(graph.texts.size()) {}
  void Add(const Rgb& colour, std::u16string text) {
    const double baseline =
        Pad() + (Font().height - Font().originY + m_lines * Font().height) * G();
    m_widest = std::max<double>(m_widest, TextWidth(kSmallText, text, G()));
    m_graph.texts.push_back(
        {Helvetica10, G(), colour,
         m_graph.clip.right - (Pad() + TextWidth(kSmallText, text, G())) / m_frame.width,
         m_graph.clip.top - baseline / m_frame.height, std::move(text)});
    ++m_lines;
  }
  // The panel behind the lines added.
  void Finish() {
    if (m_lines == 0) return;
    const double half = Pad() / 2;
    const double bottom = Pad() + m_lines * Font().height * G() + half;
    const PlotRect& clip = m_graph.clip;
    PlotRect panel{clip.right - (Pad() + m_widest + half) / m_frame.width,
                   clip.top - bottom / m_frame.height, clip.right - half / m_frame.width,
                   clip.top - half / m_frame.height};
    // Kept apart on a small screen, the block comes down below the graph's own words that reach
    // into the plot (a title line above the axis), but not below the plot: there lie another
    // graph's. The axis numbers it would cover make way for it, their ticks staying.
    if (m_frame.numbersApart) {
      double drop = Drop(panel);
      if (panel.bottom - drop < clip.bottom) drop = 0;
      panel.bottom -= drop;
      panel.top -= drop;
      for (size_t i = m_first; i < m_graph.texts.size(); ++i) m_graph.texts[i].y -= drop;
      const auto covered = std::remove_if(
          m_graph.texts.begin(), m_graph.texts.begin() + m_first,
          [&](const SceneText& t) { return IsNumber(t.text) && Meets(panel, Box(t), panel.top); });
      m_graph.texts.erase(covered, m_graph.texts.begin() + m_first);
    }
    m_graph.panels.push_back({panel, m_ground});
  }

 private:
  // A text's box in canvas fractions.
  PlotRect Box(const SceneText& t) const {
    const BitmapFont& font = *FindBitmapFont(t.font);
    return {t.x, t.y - font.originY * t.glyphScale / m_frame.height,
            t.x + RunWidth(font, t.text, t.glyphScale) / static_cast<double>(m_frame.width),
            t.y + (font.height - font.originY) * t.glyphScale / m_frame.height};
  }
  static bool IsNumber(const std::u16string& text) {
    return text.find_first_not_of(u"-.0123456789e+") == std::u16string::npos;
  }
  // Whether the panel, its top moved to `top`, meets the box.
  static bool Meets(const PlotRect& panel, const PlotRect& box, double top) {
    return panel.left < box.right && box.left < panel.right &&
           top - (panel.top - panel.bottom) < box.top && box.bottom < top;
  }
  // How far the panel comes down to clear the graph's words before the block: each it meets
  // ends above it.
  double Drop(const PlotRect& panel) const {
    double top = panel.top;
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t i = 0; i < m_first; ++i) {
        const PlotRect box = Box(m_graph.texts[i]);
        if (!IsNumber(m_graph.texts[i].text) && Meets(panel, box, top)) {
          top = box.bottom;
          moved = true;
        }
      }
    }
    return panel.top - top;
  }
  double G() const { return m_frame.GlyphScale(); }
  double Pad() const { return 4 * G(); }
  static const BitmapFont& Font() { return *FindBitmapFont(Helvetica10); }

  SceneGraph& m_graph;
  TextFrame m_frame;
  Rgb m_ground;
  size_t m_first;  // the graph's texts before the block's
  int m_lines = 0;
  double m_widest = 0;
};

constexpr double kMicrons = 1e6;

}  // namespace

std::vector<std::u16string> Readouts(GraphId graph, const Simulation& s) {
  switch (graph) {
    case kPulseGraph:
      return {Line(N_("bandwidth in use %s nm"), {BandwidthInUse(s)})};
    case kSpectraGraph:
      // A time-domain scan uses no CCD.
      if (s.m_octType == 0) return {};
      return {Line(N_("CCD elements in use %s"), {double(s.m_spectrumCount)}),
              Line(N_("CCD span in use %s THz"), {s.m_ccdSpan})};
    default:
      return {Line(N_("axial resolution %s microns"), {AxialResolution(s) * kMicrons}),
              Line(N_("depth step %s microns"), {s.m_depthStep * kMicrons}),
              Line(N_("measured depth %s microns in steps of %s microns"),
                   {MeasuredDepth(s) * kMicrons, s.m_measureStep * kMicrons})};
  }
}

void AddNotes(SceneGraph& graph, const Simulation& state, const SceneStyle& style,
              const TextFrame& frame) {
  Block block(graph, frame, style.palette.ground);
  if (style.legend) {
    for (const GraphCurve& curve : GraphCurves(graph.graph, state, style.palette)) {
      if (curve.shown) block.Add(curve.colour, SceneWords(curve.name));
    }
  }
  if (style.readouts) {
    for (std::u16string& line : Readouts(graph.graph, state)) block.Add(graph.ink, std::move(line));
  }
  block.Finish();
}
