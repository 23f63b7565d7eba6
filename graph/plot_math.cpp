#include "graph/plot_math.h"

#include <algorithm>
#include <cmath>

#include "sim/engine/sum_threads.h"
#include "sim/number_text.h"

namespace {

// Points of a curve worth a thread of their own: some hundreds of microseconds of work.
constexpr int kPointsPerBlock = 16384;

bool Finite(const CanvasPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Cuts the segment a-b to the box (Liang-Barsky); false when nothing of it lies inside. An end
// inside the box is left exactly as it was, so consecutive segments still meet.
bool ClipSegment(const PlotRect& box, CanvasPoint& a, CanvasPoint& b) {
  // Most segments of a curve lie inside, where the cuts below would leave both ends as they are.
  const auto inside = [&box](const CanvasPoint& p) {
    return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
  };
  if (inside(a) && inside(b)) return true;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  double t0 = 0;
  double t1 = 1;
  // Keeps the part of the segment where p * t <= q.
  auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  if (!keep(-dx, a.x - box.left) || !keep(dx, box.right - a.x) || !keep(-dy, a.y - box.bottom) ||
      !keep(dy, box.top - a.y)) {
    return false;
  }
  const CanvasPoint start = a;
  if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
  if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

using Points = std::vector<CanvasPoint>;

double Column(const CanvasPoint& p, double columnWidth) {
  return std::floor(p.x / columnWidth);
}

// The end of the run of points in the column of *first.
Points::const_iterator RunEnd(Points::const_iterator first, Points::const_iterator end,
                              double columnWidth) {
  const double column = Column(*first, columnWidth);
  auto next = first + 1;
  while (next != end && Column(*next, columnWidth) == column) ++next;
  return next;
}

// ThinToColumns of the points from first to end, appended to `thinned`.
void AppendThinned(Points::const_iterator first, Points::const_iterator end, double columnWidth,
                   Points& thinned) {
  while (first != end) {
    const Points::const_iterator runEnd = RunEnd(first, end, columnWidth);
    if (runEnd - first <= 4) {
      thinned.insert(thinned.end(), first, runEnd);
    } else {
      auto low = first, high = first;
      for (auto p = first + 1; p != runEnd; ++p) {
        if (p->y < low->y) low = p;
        if (p->y > high->y) high = p;
      }
      const auto last = runEnd - 1;
      const auto a = std::min(low, high), b = std::max(low, high);
      thinned.push_back(*first);
      if (a != first && a != last) thinned.push_back(*a);
      if (b != a && b != first && b != last) thinned.push_back(*b);
      thinned.push_back(*last);
    }
    first = runEnd;
  }
}

// A block's strip thinned to columns but for its first run when `keepFirst` and its last run
// when `keepLast`: those may go on in a neighbouring block, so only the joined strip can thin them.
Points ThinInside(const Points& strip, double columnWidth, bool keepFirst, bool keepLast) {
  if (strip.empty()) return strip;
  auto from = keepFirst ? RunEnd(strip.begin(), strip.end(), columnWidth) : strip.begin();
  auto to = strip.end();
  if (keepLast) {
    // The last run starts after the last point in another column than the strip's end.
    const double column = Column(strip.back(), columnWidth);
    while (to != from && Column(*(to - 1), columnWidth) == column) --to;
  }
  if (to <= from) return strip;
  Points thinned(strip.begin(), from);
  AppendThinned(from, to, columnWidth, thinned);
  thinned.insert(thinned.end(), to, strip.end());
  return thinned;
}

}  // namespace

AxisMapping::AxisMapping(double min, double max, double from, double to)
    : m_min(min), m_from(from), m_scale((to - from) / (max - min)) {
  // A tiny span can still overflow the scale.
  m_valid = max - min > 0 && std::isfinite(max - min) && std::isfinite(m_scale);
}

double CurveValue(CurveMode mode, const double* samples, int i) {
  switch (mode) {
    case kComplexDb: {
      const double re = samples[2 * i];
      const double im = samples[2 * i + 1];
      return 10 * std::log10(re * re + im * im);
    }
    case kMagnitudeDb:
      return 10 * std::log10(std::fabs(samples[i]));
    case kLinear:
      break;
  }
  return samples[i];
}

std::vector<std::vector<CanvasPoint>> CurveStrips(int count, const double* x, const double* samples,
                                                  CurveMode mode, const PlotRange& range,
                                                  const PlotRect& rect, double columnWidth) {
  std::vector<std::vector<CanvasPoint>> strips;
  const AxisMapping mapX(range.xmin, range.xmax, rect.left, rect.right);
  const AxisMapping mapY(range.ymin, range.ymax, rect.bottom, rect.top);
  if (count < 2 || !mapX.Valid() || !mapY.Valid()) return strips;
  // Far enough out that the clip planes, not this cut, make the visible edge.
  const PlotRect guard{rect.left - 1, rect.bottom - 1, rect.right + 1, rect.top + 1};
  const auto at = [&](int i) {
    return CanvasPoint{mapX(x[i]), mapY(CurveValue(mode, samples, i))};
  };
  // Whether a strip ends at point i: the segment to it drawn and not cut short.
  const auto joinedAt = [&](int i) {
    if (i < 1) return false;
    CanvasPoint a = at(i - 1);
    CanvasPoint b = at(i);
    const CanvasPoint point = b;
    return Finite(a) && Finite(b) && ClipSegment(guard, a, b) && b.x == point.x && b.y == point.y;
  };

  // Whether a segment is drawn, and where a strip starts, depend on its two ends alone: blocks of
  // points make their strips on their own, and a block's first strip goes on with the last one
  // before it where the segment before the block ended joined.
  struct Run {
    std::vector<std::vector<CanvasPoint>> strips;
    bool continues = false;
  };
  std::vector<Run> runs((count + kPointsPerBlock - 1) / kPointsPerBlock);
  ForEachBlock(count, kPointsPerBlock, [&](int first, int end) {
    Run& run = runs[first / kPointsPerBlock];
    CanvasPoint previous = first >= 1 ? at(first - 1) : CanvasPoint{};
    bool previousFinite = first >= 1 && Finite(previous);
    bool joined = joinedAt(first - 1);  // the last strip ends at previous
    for (int i = first; i < end; ++i) {
      const CanvasPoint point = at(i);
      const bool finite = Finite(point);
      CanvasPoint a = previous;
      CanvasPoint b = point;
      if (finite && previousFinite && ClipSegment(guard, a, b)) {
        if (!joined) {
          run.strips.push_back({a});
        } else if (run.strips.empty()) {
          run.continues = true;
          run.strips.emplace_back();
        }
        run.strips.back().push_back(b);
        joined = b.x == point.x && b.y == point.y;
      } else {
        joined = false;
      }
      previous = point;
      previousFinite = finite;
    }
    if (columnWidth > 0) {
      for (size_t k = 0; k < run.strips.size(); ++k) {
        run.strips[k] = ThinInside(run.strips[k], columnWidth, k == 0 && run.continues,
                                   k + 1 == run.strips.size());
      }
    }
  });
  for (Run& run : runs) {
    auto next = run.strips.begin();
    if (run.continues) {
      strips.back().insert(strips.back().end(), next->begin(), next->end());
      ++next;
    }
    strips.insert(strips.end(), std::make_move_iterator(next),
                  std::make_move_iterator(run.strips.end()));
  }
  if (columnWidth > 0) {
    // The runs kept whole at the blocks' edges, joined now; a thinned run thins to itself.
    for (Points& strip : strips) strip = ThinToColumns(strip, columnWidth);
  }
  return strips;
}

std::vector<CanvasPoint> ThinToColumns(const std::vector<CanvasPoint>& strip, double columnWidth) {
  std::vector<CanvasPoint> thinned;
  AppendThinned(strip.begin(), strip.end(), columnWidth, thinned);
  return thinned;
}

double TickStep(double span) {
  if (!(span > 0) || !std::isfinite(span)) return 0;
  double step = 1e20;
  while (span / step < 2) step /= 10;
  if (span / step > 9) step *= 2;
  // Only spans far beyond any data (zoomed out past 1e21) leave more than 20 steps.
  if (!(step > 0) || span / step > 20) return 0;
  return step;
}

std::vector<double> TickValues(double min, double max, double step) {
  std::vector<double> ticks;
  if (!(step > 0)) return ticks;
  for (double t = std::ceil(min / step) * step; t < max; t += step) {
    ticks.push_back(t);
    // Far from zero a small step may no longer change t.
    if (t + step == t) break;
  }
  return ticks;
}

std::vector<double> AxisTicks(double min, double max) {
  if (!AxisMapping(min, max, 0, 1).Valid()) return {};
  return TickValues(min, max, TickStep(max - min));
}

std::string TickText(double value) {
  return NumberText(value, 3);
}

double WindowCoordinate(double fraction, int size) {
  const float half = size / 2.0f;
  return (static_cast<float>(fraction) * 2.0f - 1.0f) * half + half;
}

HitResult HitGraph(int px, int py, int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, -1};
  const double x = px / static_cast<double>(width);
  const double y = (height - py - 1) / static_cast<double>(height);
  if (!(x > 0.09 && x < 0.99 && y > 0.09 && y < 0.99)) return {x, y, -1};
  if (y < 0.49) return {(x - 0.09) / 0.9, (y - 0.09) / 0.4, 2};
  if (y > 0.59) {
    if (x < 0.49) return {(x - 0.09) / 0.4, (y - 0.59) / 0.4, 0};
    if (x > 0.59) return {(x - 0.59) / 0.4, (y - 0.59) / 0.4, 1};
  }
  return {x, y, -1};
}

void MoveRange(PlotRange& range, double dx, double dy) {
  const double w = range.xmax - range.xmin;
  range.xmin += dx * w;
  range.xmax += dx * w;
  const double h = range.ymax - range.ymin;
  range.ymin += dy * h;
  range.ymax += dy * h;
}

void ZoomRange(PlotRange& range, double dx, double dy) {
  double c = (range.xmax + range.xmin) / 2;
  double f = std::exp2(dx);
  range.xmin = f * (range.xmin - c) + c;
  range.xmax = f * (range.xmax - c) + c;
  c = (range.ymax + range.ymin) / 2;
  f = std::exp2(dy);
  range.ymin = f * (range.ymin - c) + c;
  range.ymax = f * (range.ymax - c) + c;
}
