#include "graph/b_scan_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graph/gldraw_fonts.h"
#include "graph/scene_words.h"
#include "sim/b_scan.h"
#include "sim/phantom.h"
#include "sim/simulation.h"
#include "sim/translatable.h"

namespace {
constexpr double kMillimetre = 1e-3;
constexpr double kMicron = 1e-6;
// The panel's parts as shares of its width (across) and of the picture's height (up).
constexpr double kPlotLeft = 0.2, kPlotRight = 0.78, kBarLeft = 0.84, kBarRight = 0.88;
constexpr double kPlotBottom = 0.12, kPlotTop = 0.88;
constexpr double kTick = 0.01;

// Grey levels of dB values between black and white, clamped.
std::uint8_t Level(float db, const std::array<double, 2>& levels) {
  const double share = (db - levels[0]) / (levels[1] - levels[0]);
  return static_cast<std::uint8_t>(std::lround(std::clamp(share, 0.0, 1.0) * 255));
}

// The image, a column per line and a row per depth value, the deepest row first.
SceneImage Image(const Simulation& s, const PlotRect& rect) {
  const int lines = s.m_lateralPositions;
  const int depths = BScanDepths(s);
  const std::array<double, 2> levels = BScanLevels(s);
  SceneImage image{rect, lines, depths,
                   std::vector<std::uint8_t>(static_cast<size_t>(lines) * depths)};
  for (int row = 0; row < depths; ++row) {
    const int d = depths - 1 - row;
    for (int line = 0; line < lines; ++line) {
      image.levels[static_cast<size_t>(row) * lines + line] =
          Level(s.m_bScanImage[static_cast<size_t>(line) * depths + d], levels);
    }
  }
  return image;
}

SceneImage ColourBar(const PlotRect& rect) {
  SceneImage bar{rect, 1, 256, std::vector<std::uint8_t>(256)};
  for (int row = 0; row < 256; ++row) bar.levels[row] = static_cast<std::uint8_t>(row);
  return bar;
}
}  // namespace

PlotRect BScanRect() {
  const double left = kGraphsShareBesideBScan, span = 1 - left;
  return {left + kPlotLeft * span, kPlotBottom, left + kPlotRight * span, kPlotTop};
}

bool BScanShown(const Simulation& s) {
  return s.m_bScan &&
         s.m_bScanImage.size() == static_cast<size_t>(s.m_lateralPositions) * BScanDepths(s) &&
         !s.m_bScanImage.empty();
}

int GraphsWidth(const Simulation& s, int width) {
  return BScanShown(s) ? static_cast<int>(std::lround(width * kGraphsShareBesideBScan)) : width;
}

std::array<double, 2> BScanLevels(const Simulation& s) {
  const float top = *std::max_element(s.m_bScanImage.begin(), s.m_bScanImage.end());
  const double white = std::ceil(top / 10) * 10;
  return {white - kBScanLevelSpan, white};
}

SceneGraph BScanGraph(const Simulation& s, const SceneStyle& style, const TextFrame& frame,
                      double left) {
  const double span = 1 - left;
  const auto across = [&](double share) { return left + share * span; };
  const double g = frame.GlyphScale();
  const double px = 1.0 / frame.width, py = 1.0 / frame.height;
  // The ticks across as long as those down.
  const double tick = kTick * frame.height * px;
  const auto width = [&](TextSize size, const std::u16string& words) {
    return TextWidth(size, words, g) * px;
  };
  const double lateral = kPhantomWidth / kMillimetre;
  // The depth in microns from the measured scatter's first point, at the top: 0 but for a
  // reference inside the material or the negative delays shown.
  const double first = s.m_measureAxis.empty() ? 0 : s.m_measureAxis[0] / kMicron;
  const double depth = s.m_measureCount * s.m_measureStep / kMicron;
  const std::array<double, 2> levels = BScanLevels(s);
  const auto barNumber = [](double db) { return SceneNumber(TickText(db, 10)); };
  const auto depthNumber = [&](double t) { return SceneNumber(TickText(t, TickStep(depth))); };

  // The colour bar's numbers end inside the picture and the depth numbers start inside the
  // panel, however large the text; the image takes what lies between.
  double barNumbers = 0;
  for (double db = levels[0]; db <= levels[1] + 1e-9; db += 10) {
    barNumbers = std::max(barNumbers, width(kSmallText, barNumber(db)));
  }
  double depthNumbers = 0;
  for (double t : AxisTicks(first, first + depth)) {
    depthNumbers = std::max(depthNumbers, width(kSmallText, depthNumber(t)));
  }
  const double barRight = std::min(across(kBarRight), 1 - barNumbers - tick - 6 * g * px);
  const double plotLeft = std::max(across(kPlotLeft), left + depthNumbers + tick + 6 * g * px);
  // Down from the picture's top edge: the title, then the names of the depth and the bar, then
  // the top depth number's upper half; up from the bottom edge the lateral name and numbers.
  const auto ascent = [&](TextSize size) {
    const BitmapFont& font = *FindBitmapFont(FontOf(size));
    return (font.height - font.originY) * g * py;
  };
  const auto descent = [&](TextSize size) {
    return FindBitmapFont(FontOf(size))->originY * g * py;
  };
  const double numberHeight = 8 * g * py;
  const double titleLine = std::min(kPlotTop + 24 * g * py, 1 - ascent(kTitleText) - g * py);
  const double namesLine = titleLine - descent(kTitleText) - 2 * g * py - ascent(kSmallText);
  const double top = std::min(kPlotTop, namesLine - descent(kSmallText) - 2 * g * py -
                                            ascent(kSmallText) + numberHeight / 2);
  const double bottom =
      std::max(kPlotBottom, descent(kSmallText) + g * py + kTick + 2 * numberHeight + 8 * g * py);
  const PlotRect bar{barRight - (kBarRight - kBarLeft) * span, bottom, barRight, top};
  const PlotRect plot{plotLeft, bottom, bar.left - (kBarLeft - kPlotRight) * span, top};
  SceneGraph graph{kBScanGraph, plot, 0, {}, style.palette.ink, g, {}, {}};
  graph.images = {Image(s, plot), ColourBar(bar)};

  const auto text = [&](TextSize size, double x, double y, std::u16string words) {
    graph.texts.push_back({FontOf(size), g, graph.ink, x, y, std::move(words)});
  };
  const auto line = [&](double x0, double y0, double x1, double y1) {
    graph.segments.push_back({x0, y0});
    graph.segments.push_back({x1, y1});
  };
  for (const PlotRect& r : {plot, bar}) {
    line(r.left, r.bottom, r.right, r.bottom);
    line(r.right, r.bottom, r.right, r.top);
    line(r.right, r.top, r.left, r.top);
    line(r.left, r.top, r.left, r.bottom);
  }

  // Across: the lateral position in mm, under the image; a number that would meet the one
  // before is left out, its tick staying.
  const double xStep = TickStep(lateral);
  double numbersEnd = 0;
  for (double t : AxisTicks(0, lateral)) {
    const double x = plot.left + t / lateral * (plot.right - plot.left);
    line(x, plot.bottom, x, plot.bottom - kTick);
    const std::u16string number = SceneNumber(TickText(t, xStep));
    const double start = x - width(kSmallText, number) / 2;
    if (start < numbersEnd) continue;
    text(kSmallText, start, plot.bottom - kTick - numberHeight - 2 * py, number);
    numbersEnd = start + width(kSmallText, number) + 3 * g * px;
  }
  const std::u16string xName = SceneWords(N_("Lateral position (mm)"));
  text(kSmallText, (plot.left + plot.right - width(kSmallText, xName)) / 2,
       plot.bottom - kTick - 2 * numberHeight - 8 * g * py, xName);

  // Down: the depth in microns.
  for (double t : AxisTicks(first, first + depth)) {
    const double y = plot.top - (t - first) / depth * (plot.top - plot.bottom);
    line(plot.left, y, plot.left - tick, y);
    const std::u16string number = depthNumber(t);
    text(kSmallText, plot.left - tick - 3 * g * px - width(kSmallText, number),
         y - numberHeight / 2, number);
  }
  const std::u16string yName = SceneWords(N_("Depth (microns)"));
  text(kSmallText, std::max(left, plot.left - width(kSmallText, yName) / 2), namesLine, yName);

  // The colour bar's dB, beside it.
  for (double db = levels[0]; db <= levels[1] + 1e-9; db += 10) {
    const double y = bar.bottom + (db - levels[0]) / kBScanLevelSpan * (bar.top - bar.bottom);
    line(bar.right, y, bar.right + tick, y);
    text(kSmallText, bar.right + tick + 3 * g * px, y - numberHeight / 2, barNumber(db));
  }
  text(kSmallText, bar.left, namesLine, u"dB");

  const std::u16string title = SceneWords(N_("B-scan"));
  text(kTitleText, (plot.left + plot.right - width(kTitleText, title)) / 2, titleLine, title);
  return graph;
}
