#include "graph/axes_layout.h"

#include "graph/gldraw_fonts.h"

namespace {

std::u16string Wide(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace

int TextWidth(TextSize size, const std::u16string& text) {
  const unsigned char* const* glyphs = size == kTitleText ? kHelvetica18Glyphs : kHelvetica10Glyphs;
  int width = 0;
  // Each glyph begins with its advance; the fonts hold characters 1 to 255 only.
  for (char16_t c : text) width += c >= 1 && c <= 255 ? glyphs[c][0] : 0;
  return width;
}

AxesLayout LayOutAxes(GraphId graph, const PlotRange& range) {
  const GraphAxes axes = AxesOf(graph);
  const PlotRect rect = GraphRect(graph);
  const double left = rect.left, bottom = rect.bottom, right = rect.right, top = rect.top;
  // The x numbers read in the axis's display unit; the curves keep the stored one.
  const double xmin = range.xmin * axes.xTimes / axes.xOver;
  const double xmax = range.xmax * axes.xTimes / axes.xOver;
  const double mid = (left + right) / 2;
  AxesLayout layout;
  layout.texts.push_back({kTitleText, mid - 0.005 * axes.title.size(), top + 0.01, axes.title});

  const AxisMapping mapX(xmin, xmax, left, right);
  layout.segments.insert(layout.segments.end(), {{left, bottom}, {right, bottom}});
  for (double t : AxisTicks(xmin, xmax)) {
    layout.segments.insert(layout.segments.end(), {{mapX(t), bottom - 0.01}, {mapX(t), bottom}});
    layout.texts.push_back({kSmallText, mapX(t) - 0.01, bottom - 0.03, Wide(TickText(t))});
  }
  layout.texts.push_back({kSmallText, mid - 0.05, bottom - 0.05, axes.xName});

  const AxisMapping mapY(range.ymin, range.ymax, bottom, top);
  layout.segments.insert(layout.segments.end(), {{left, bottom}, {left, top}});
  for (double t : AxisTicks(range.ymin, range.ymax)) {
    layout.segments.insert(layout.segments.end(), {{left - 0.01, mapY(t)}, {left, mapY(t)}});
    layout.texts.push_back({kSmallText, left - 0.04, mapY(t) - 0.01, Wide(TickText(t))});
  }
  layout.texts.push_back({kSmallText, left - 0.09, (bottom + top) / 2 - 0.01, axes.yName});
  return layout;
}
