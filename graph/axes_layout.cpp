#include "graph/axes_layout.h"

#include <algorithm>
#include <array>

#include "graph/gldraw_fonts.h"
#include "graph/scene_words.h"

namespace {

// Font rows of each size above the baseline, and to the middle of a glyph box.
int Ascent(TextSize size) {
  const BitmapFont& font = *FindBitmapFont(FontOf(size));
  return font.height - static_cast<int>(font.originY);
}

double Middle(TextSize size) {
  const BitmapFont& font = *FindBitmapFont(FontOf(size));
  return (Ascent(size) - font.originY) / 2;
}

// Moves a text laid out for the fonts' own size so that its point at `across` of its width
// and `up` font rows above its baseline stays where it was when drawn larger.
class Grower {
 public:
  explicit Grower(const TextFrame& frame) : m_frame(frame) {}
  AxisText operator()(AxisText t, double across, double up) const {
    if (m_frame.textScale == 1) return t;
    const int scale = m_frame.scale;
    const double widthBefore = TextWidth(t.size, t.text, scale);
    const double widthAfter = TextWidth(t.size, t.text, m_frame.GlyphScale());
    t.x += across * (widthBefore - widthAfter) / m_frame.width;
    t.y -= up * scale * (m_frame.textScale - 1) / m_frame.height;
    return t;
  }
  // Whether a larger number starting at `start` would run into the one before, which ended at
  // `end`: it is left out (its tick stays). Numbers of the fonts' own size are all kept, unless
  // the frame keeps numbers apart.
  bool Overlaps(double start, double end) const {
    return (m_frame.textScale != 1 || m_frame.numbersApart) && start < end;
  }
  // The room a number kept apart leaves after itself, in device pixels: three font pixels.
  double Gap() const { return m_frame.numbersApart ? 3 * m_frame.GlyphScale() : 0; }
  // Font rows of growth, as a fraction of the height.
  double Rows(double rows) const {
    return rows * m_frame.scale * (m_frame.textScale - 1) / m_frame.height;
  }

 private:
  TextFrame m_frame;
};

// A text's box in canvas fractions: left, bottom, right, top.
std::array<double, 4> Box(const AxisText& t, const TextFrame& frame) {
  const BitmapFont& font = *FindBitmapFont(FontOf(t.size));
  const double g = frame.GlyphScale();
  return {t.x, t.y - font.originY * g / frame.height,
          t.x + TextWidth(t.size, t.text, g) / static_cast<double>(frame.width),
          t.y + Ascent(t.size) * g / frame.height};
}

bool Meet(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Kept apart, the x numbers' baseline: grown downwards from their usual top, and below the
// ticks by a device pixel where the canvas is too short for the usual place to clear them.
double XNumbersBaseline(const PlotRect& rect, const TextFrame& frame) {
  const double grown =
      rect.bottom - 0.03 - Ascent(kSmallText) * frame.scale * (frame.textScale - 1) / frame.height;
  return std::min(
      grown,
      rect.bottom - 0.01 - (Ascent(kSmallText) * frame.GlyphScale() + frame.scale) / frame.height);
}

// Kept apart, the x axis's name sits a line below the numbers, by the font's
// own height rather than the window's fractions.
double XNameBaseline(const PlotRect& rect, const TextFrame& frame) {
  return XNumbersBaseline(rect, frame) -
         (FindBitmapFont(Helvetica10)->height + 2) * frame.GlyphScale() / frame.height;
}

// Kept apart, the graph's rectangle before its title line is laid out: the
// bottom raised where the x axis's name would have no line below the numbers in the canvas.
PlotRect RaisedRect(GraphId graph, const TextFrame& frame) {
  PlotRect rect = GraphRect(graph);
  const double descent = FindBitmapFont(Helvetica10)->originY * frame.GlyphScale() / frame.height;
  rect.bottom += std::max(0.0, descent - XNameBaseline(rect, frame));
  return rect;
}

// How high a text above the graph may reach: the canvas's top edge, or below the x names of a
// graph above.
double Ceiling(const PlotRect& rect, const TextFrame& frame) {
  double ceiling = 1;
  for (GraphId other : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    const PlotRect above = RaisedRect(other, frame);
    if (above.bottom <= rect.top) continue;
    const double g = FindBitmapFont(Helvetica10)->originY * frame.GlyphScale() + frame.scale;
    ceiling = std::min(ceiling, XNameBaseline(above, frame) - g / frame.height);
  }
  return ceiling;
}

// The graphs beside this one, in the same row of the picture.
template <typename Each>
void ForNeighbours(const PlotRect& rect, Each each) {
  for (GraphId other : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    const PlotRect beside = GraphRect(other);
    if (beside.bottom < rect.top && rect.bottom < beside.top && beside.left != rect.left) {
      each(other, beside);
    }
  }
}

// Kept apart, where a graph's texts begin: at its y axis's name, before the
// axis, or further left where the name would otherwise leave the canvas.
double TextsStart(GraphId graph, const TextFrame& frame) {
  const double width = TextWidth(kSmallText, SceneWords(AxesOf(graph).yName), frame.GlyphScale()) /
                       static_cast<double>(frame.width);
  return std::max(0.0, std::min(GraphRect(graph).left - 0.04, 1 - width));
}

// The columns of the canvas a graph's title line may take, kept apart: from the canvas's
// left edge, or from its own texts' start if a graph stands to its left, to a gap before the
// texts of a graph to its right.
std::array<double, 2> TitleRoom(GraphId graph, const TextFrame& frame) {
  const PlotRect rect = GraphRect(graph);
  std::array<double, 2> room{0, 1};
  ForNeighbours(rect, [&](GraphId other, const PlotRect& beside) {
    if (beside.left < rect.left) room[0] = TextsStart(graph, frame);
    if (beside.left > rect.left) {
      room[1] = std::min(room[1], TextsStart(other, frame) - 3 * frame.GlyphScale() / frame.width);
    }
  });
  return room;
}

// Kept apart, the leftmost plot edge that leaves the widest y number room between its tick and
// the start of the graph's column: the canvas's left edge, or a gap after the plot to its left.
double YNumbersLeft(GraphId graph, const PlotRange& range, const TextFrame& frame) {
  const double g = frame.GlyphScale();
  double start = 0;
  ForNeighbours(GraphRect(graph), [&](GraphId, const PlotRect& beside) {
    if (beside.left < GraphRect(graph).left) start = beside.right + 3 * g / frame.width;
  });
  const double step = TickStep(range.ymax - range.ymin);
  int widest = 0;
  for (double t : AxisTicks(range.ymin, range.ymax)) {
    widest = std::max(widest, TextWidth(kSmallText, SceneNumber(TickText(t, step)), g));
  }
  return start + (widest + 2 * g) / frame.width + 0.01;
}

// The x axis's name, below the numbers however much they grew. Kept apart, it is a line below
// the numbers, within the canvas and ending a gap before the x name of a graph to its right.
AxisText XName(GraphId graph, const TextFrame& frame) {
  const PlotRect rect = GraphRect(graph);
  const Grower grow(frame);
  AxisText name = grow({kSmallText, (rect.left + rect.right) / 2 - 0.05, rect.bottom - 0.05,
                        SceneWords(AxesOf(graph, frame.spectraOverWavelength).xName)},
                       0.5, Ascent(kSmallText));
  name.y -= grow.Rows(FindBitmapFont(Helvetica10)->height);
  if (!frame.numbersApart) return name;
  double end = 1;
  ForNeighbours(rect, [&](GraphId other, const PlotRect& beside) {
    if (beside.left > rect.left)
      end = std::min(end, XName(other, frame).x - grow.Gap() / frame.width);
  });
  const double width =
      TextWidth(kSmallText, name.text, frame.GlyphScale()) / static_cast<double>(frame.width);
  const double descent = FindBitmapFont(Helvetica10)->originY * frame.GlyphScale();
  name.x = std::clamp(name.x, 0.0, std::max(0.0, end - width));
  name.y = std::max(XNameBaseline(RaisedRect(graph, frame), frame), descent / frame.height);
  return name;
}

// Kept apart, the y axis's name goes above the axis, clear of the numbers
// beside it, and the title on the same line after it: in the titles' size where that fits above
// the graph, else in the numbers'. Where neither fits, the title takes a line of its own above
// the name (in the titles' size where it fits across its room), and the plot's top comes down
// by that line. All below the ceiling.
struct TitleLine {
  AxisText title;
  AxisText yName;
  double plotTop;
};

TitleLine LayOutTitleLine(GraphId graph, const PlotRect& rect, const std::u16string& title,
                          const std::u16string& yName, const TextFrame& frame) {
  const double g = frame.GlyphScale();
  const double ceiling = Ceiling(rect, frame);
  const std::array<double, 2> room = TitleRoom(graph, frame);
  const auto width = [&](TextSize size, const std::u16string& text) {
    return TextWidth(size, text, g) / static_cast<double>(frame.width);
  };
  const auto baseline = [&](TextSize size) {
    return std::min(rect.top + 0.01, ceiling - (Ascent(size) * g + frame.scale) / frame.height);
  };
  const double centre = (rect.left + rect.right) / 2;
  const AxisText name{kSmallText, TextsStart(graph, frame), baseline(kSmallText), yName};
  const double after = name.x + width(kSmallText, yName) + 3 * g / frame.width;
  for (TextSize size : {kTitleText, kSmallText}) {
    const double w = width(size, title);
    const double x = std::max(room[0], std::min(std::max(centre - w / 2, after), room[1] - w));
    const bool fits = x >= after && (size == kSmallText || baseline(size) >= rect.top);
    if (fits) return {{size, x, baseline(size), title}, name, rect.top};
  }
  // On a line of its own: the name's top two font pixels below the title's lowest. The titles'
  // size where it fits across the room and leaves the name above the plot's bottom.
  const auto own = [&](TextSize size) {
    const double w = width(size, title);
    const AxisText line{size, std::max(room[0], std::min(centre - w / 2, room[1] - w)),
                        baseline(size), title};
    const double drop =
        name.y - (line.y - (FindBitmapFont(FontOf(size))->originY + 2 + Ascent(kSmallText)) * g /
                               frame.height);
    return TitleLine{line, {kSmallText, name.x, name.y - drop, yName}, rect.top - drop};
  };
  const TitleLine large = own(kTitleText);
  const bool fits =
      width(kTitleText, title) <= room[1] - room[0] && Box(large.yName, frame)[1] >= rect.bottom;
  return fits ? large : own(kSmallText);
}

}  // namespace

FontHandle FontOf(TextSize size) {
  return size == kTitleText ? Helvetica18 : Helvetica10;
}

int TextWidth(TextSize size, const std::u16string& text, double scale) {
  return RunWidth(*FindBitmapFont(FontOf(size)), text, scale);
}

AxesLayout LayOutAxes(GraphId graph, const PlotRange& range, const TextFrame& frame,
                      const std::vector<AxisText>& others, double notesHeight) {
  const GraphAxes axes = AxesOf(graph, frame.spectraOverWavelength);
  const std::u16string title = SceneWords(axes.title);
  // Only texts kept apart lay out the title line and the plot by their real sizes.
  AxesLayout layout;
  layout.plot = frame.numbersApart ? RaisedRect(graph, frame) : GraphRect(graph);
  const TitleLine line =
      frame.numbersApart ? LayOutTitleLine(graph, layout.plot, title, SceneWords(axes.yName), frame)
                         : TitleLine{};
  if (frame.numbersApart) layout.plot.top = line.plotTop;
  const Grower grow(frame);
  const double mid = (layout.plot.left + layout.plot.right) / 2;
  layout.texts.push_back(frame.numbersApart ? line.title
                                            : grow({kTitleText, mid - 0.005 * title.size(),
                                                    layout.plot.top + 0.01, title},
                                                   0.5, Ascent(kTitleText)));
  if (frame.titlesInside) {
    layout.texts.back().y =
        std::min(layout.texts.back().y,
                 1 - (Ascent(kTitleText) * frame.GlyphScale() + frame.scale) / frame.height);
  }
  // The y axis's name above the axis, on the title's baseline: kept apart, or moved there alone.
  const AxisText nameAbove = frame.numbersApart ? line.yName
                             : frame.namesAbove
                                 ? AxisText{kSmallText, TextsStart(graph, frame),
                                            layout.texts.front().y, SceneWords(axes.yName)}
                                 : AxisText{};
  // The notes' strip starts two font pixels below the words above the plot, and the plot's top
  // comes down by its height.
  layout.notesTop = layout.plot.top;
  for (const AxisText& word : {layout.texts.front(), nameAbove}) {
    if (word.text.empty()) continue;
    layout.notesTop =
        std::min(layout.notesTop, Box(word, frame)[1] - 2 * frame.GlyphScale() / frame.height);
  }
  // Kept apart, the plot also comes down below the words above it, and its left edge moves
  // right where the widest y number would not fit beside it.
  if (notesHeight > 0 || frame.numbersApart || frame.titlesInside || frame.namesAbove) {
    layout.plot.top = layout.notesTop - notesHeight / frame.height;
  }
  if (frame.numbersApart)
    layout.plot.left = std::max(layout.plot.left, YNumbersLeft(graph, range, frame));
  const double left = layout.plot.left, bottom = layout.plot.bottom, right = layout.plot.right,
               top = layout.plot.top;
  // The x numbers read in the axis's display unit; the curves keep the stored one.
  const double xmin = range.xmin * axes.xTimes / axes.xOver;
  const double xmax = range.xmax * axes.xTimes / axes.xOver;

  const AxisText xName = XName(graph, frame);
  // Kept apart, the numbers make way for the graph's words and for the texts of graphs before.
  std::vector<AxisText> words = others;
  words.insert(words.end(), {line.title, line.yName, xName});
  const auto onWords = [&](const AxisText& number) {
    return frame.numbersApart && std::any_of(words.begin(), words.end(), [&](const AxisText& t) {
             return Meet(Box(number, frame), Box(t, frame));
           });
  };

  const AxisMapping mapX(xmin, xmax, left, right);
  layout.segments.insert(layout.segments.end(), {{left, bottom}, {right, bottom}});
  double lastRight = -1;
  // The x numbers' boxes (left, right, top), which a y number kept apart stays off.
  std::vector<std::array<double, 3>> xNumbers;
  const double xStep = TickStep(xmax - xmin);
  for (double t : AxisTicks(xmin, xmax)) {
    layout.segments.insert(layout.segments.end(), {{mapX(t), bottom - 0.01}, {mapX(t), bottom}});
    AxisText number =
        grow({kSmallText, mapX(t) - 0.01, bottom - 0.03, SceneNumber(TickText(t, xStep))}, 0.5,
             Ascent(kSmallText));
    if (frame.numbersApart) number.y = XNumbersBaseline(layout.plot, frame);
    const double width =
        TextWidth(kSmallText, number.text, frame.GlyphScale()) / static_cast<double>(frame.width);
    // Kept apart, a number is also kept whole, within the canvas.
    if (grow.Overlaps(number.x, lastRight) || (frame.numbersApart && number.x + width > 1) ||
        onWords(number)) {
      continue;
    }
    lastRight = number.x + width + grow.Gap() / frame.width;
    layout.texts.push_back(number);
    xNumbers.push_back(
        {number.x - grow.Gap() / frame.width, lastRight,
         number.y + (Ascent(kSmallText) * frame.GlyphScale() + grow.Gap()) / frame.height});
  }
  layout.texts.push_back(xName);

  const AxisMapping mapY(range.ymin, range.ymax, bottom, top);
  layout.segments.insert(layout.segments.end(), {{left, bottom}, {left, top}});
  const double numberHeight =
      (FindBitmapFont(Helvetica10)->height * frame.GlyphScale() + grow.Gap()) / frame.height;
  double lastTop = -1;
  const double yStep = TickStep(range.ymax - range.ymin);
  for (double t : AxisTicks(range.ymin, range.ymax)) {
    layout.segments.insert(layout.segments.end(), {{left - 0.01, mapY(t)}, {left, mapY(t)}});
    AxisText number =
        grow({kSmallText, left - 0.04, mapY(t) - 0.01, SceneNumber(TickText(t, yStep))}, 1,
             Middle(kSmallText));
    const double width =
        TextWidth(kSmallText, number.text, frame.GlyphScale()) / static_cast<double>(frame.width);
    // Kept apart, a number ends two font pixels before its tick, whatever its length.
    if (frame.numbersApart) {
      number.x = std::max(0.0, left - 0.01 - width - 2 * frame.GlyphScale() / frame.width);
    }
    const double right = number.x + width;
    const bool onXNumbers =
        frame.numbersApart && std::any_of(xNumbers.begin(), xNumbers.end(), [&](const auto& box) {
          return number.y < box[2] && number.x < box[1] && box[0] < right;
        });
    if (grow.Overlaps(number.y, lastTop) || onXNumbers || onWords(number)) continue;
    lastTop = number.y + numberHeight;
    layout.texts.push_back(number);
  }
  layout.texts.push_back(
      !nameAbove.text.empty()
          ? nameAbove
          : grow({kSmallText, left - 0.09, (bottom + top) / 2 - 0.01, SceneWords(axes.yName)}, 0,
                 Middle(kSmallText)));
  return layout;
}
