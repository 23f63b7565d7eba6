#include "graph/axes_layout.h"

#include <algorithm>
#include <array>

#include "graph/gldraw_fonts.h"
#include "graph/scene_words.h"

namespace {

std::u16string Wide(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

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

}  // namespace

FontHandle FontOf(TextSize size) {
  return size == kTitleText ? Helvetica18 : Helvetica10;
}

int TextWidth(TextSize size, const std::u16string& text, double scale) {
  return RunWidth(*FindBitmapFont(FontOf(size)), text, scale);
}

AxesLayout LayOutAxes(GraphId graph, const PlotRange& range, const TextFrame& frame) {
  const GraphAxes axes = AxesOf(graph);
  const PlotRect rect = GraphRect(graph);
  const double left = rect.left, bottom = rect.bottom, right = rect.right, top = rect.top;
  const Grower grow(frame);
  // The x numbers read in the axis's display unit; the curves keep the stored one.
  const double xmin = range.xmin * axes.xTimes / axes.xOver;
  const double xmax = range.xmax * axes.xTimes / axes.xOver;
  const double mid = (left + right) / 2;
  AxesLayout layout;
  const std::u16string title = SceneWords(axes.title);
  layout.texts.push_back(
      grow({kTitleText, mid - 0.005 * title.size(), top + 0.01, title}, 0.5, Ascent(kTitleText)));

  const AxisMapping mapX(xmin, xmax, left, right);
  layout.segments.insert(layout.segments.end(), {{left, bottom}, {right, bottom}});
  double lastRight = -1;
  // The x numbers' boxes (left, right, top), which a y number kept apart stays off.
  std::vector<std::array<double, 3>> xNumbers;
  for (double t : AxisTicks(xmin, xmax)) {
    layout.segments.insert(layout.segments.end(), {{mapX(t), bottom - 0.01}, {mapX(t), bottom}});
    const AxisText number = grow({kSmallText, mapX(t) - 0.01, bottom - 0.03, Wide(TickText(t))},
                                 0.5, Ascent(kSmallText));
    const double width =
        TextWidth(kSmallText, number.text, frame.GlyphScale()) / static_cast<double>(frame.width);
    // Kept apart, a number is also kept whole, within the canvas.
    if (grow.Overlaps(number.x, lastRight) || (frame.numbersApart && number.x + width > 1)) {
      continue;
    }
    lastRight = number.x + width + grow.Gap() / frame.width;
    layout.texts.push_back(number);
    xNumbers.push_back(
        {number.x - grow.Gap() / frame.width, lastRight,
         number.y + (Ascent(kSmallText) * frame.GlyphScale() + grow.Gap()) / frame.height});
  }
  // Below the numbers, however much they grew.
  AxisText xName = grow({kSmallText, mid - 0.05, bottom - 0.05, SceneWords(axes.xName)}, 0.5,
                        Ascent(kSmallText));
  xName.y -= grow.Rows(FindBitmapFont(Helvetica10)->height);
  layout.texts.push_back(xName);

  const AxisMapping mapY(range.ymin, range.ymax, bottom, top);
  layout.segments.insert(layout.segments.end(), {{left, bottom}, {left, top}});
  const double numberHeight =
      (FindBitmapFont(Helvetica10)->height * frame.GlyphScale() + grow.Gap()) / frame.height;
  double lastTop = -1;
  for (double t : AxisTicks(range.ymin, range.ymax)) {
    layout.segments.insert(layout.segments.end(), {{left - 0.01, mapY(t)}, {left, mapY(t)}});
    const AxisText number =
        grow({kSmallText, left - 0.04, mapY(t) - 0.01, Wide(TickText(t))}, 1, Middle(kSmallText));
    const double right = number.x + TextWidth(kSmallText, number.text, frame.GlyphScale()) /
                                        static_cast<double>(frame.width);
    const bool onXNumbers =
        frame.numbersApart && std::any_of(xNumbers.begin(), xNumbers.end(), [&](const auto& box) {
          return number.y < box[2] && number.x < box[1] && box[0] < right;
        });
    if (grow.Overlaps(number.y, lastTop) || onXNumbers) continue;
    lastTop = number.y + numberHeight;
    layout.texts.push_back(number);
  }
  layout.texts.push_back(
      grow({kSmallText, left - 0.09, (bottom + top) / 2 - 0.01, SceneWords(axes.yName)}, 0,
           Middle(kSmallText)));
  return layout;
}
