#include "graph/plot_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/threads.h"
#include "sim/number_text.h"

namespace {

// Points of a curve worth a thread of their own: some hundreds of microseconds of work.
constexpr int kPointsPerBlock = 16384;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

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

// A point of a strip. A sample proven to map inside the guard waits for its height until the
// thinning to columns asks for it (its index), as most of a dense curve's never need one; other
// points come with their height (index -1).
struct Entry {
  CanvasPoint p;
  int index;
};

// The value whose 10 log10 a dB curve plots: the power of a complex sample, a sample's magnitude.
double RawValue(CurveMode mode, const double* samples, int i) {
  if (mode == kComplexDb) {
    return samples[2 * i] * samples[2 * i] + samples[2 * i + 1] * samples[2 * i + 1];
  }
  return std::fabs(samples[i]);
}

// Where a sample of a dB curve maps by its raw value alone, with room (3 dB, 4e-3 dB) far beyond
// every rounding of log10 and the mapping, which the limits on the range and the scale keep
// small: inside the guard in height between `low` and `high`, below it under `below`, above it
// over `above`; raw values apart by the factor `apart` map to heights in the same order. Where no
// such bounds hold, nothing maps by its raw value and every height is computed.
struct RawBounds {
  double below = 0, low = 1, high = 0, above = kInfinity;
  double apart = 1e-3;
};

RawBounds RawBoundsOf(CurveMode mode, const PlotRange& range, const PlotRect& rect,
                      const PlotRect& guard) {
  const double scale = (rect.top - rect.bottom) / (range.ymax - range.ymin);
  if (mode == kLinear || !(scale >= 1e-6) || !(std::fabs(range.ymin) <= 1e5) ||
      !(std::fabs(range.ymax) <= 1e5)) {
    return {};
  }
  const auto raw = [&](double y) {
    return std::pow(10.0, (range.ymin + (y - rect.bottom) / scale) / 10);
  };
  RawBounds bounds;
  bounds.below = raw(guard.bottom) / 2;
  bounds.low = std::max(raw(guard.bottom) * 2, 1e-300);
  bounds.high = std::min(raw(guard.top) / 2, 1e300);
  bounds.above = raw(guard.top) * 2;
  return bounds;
}

// What a sample's raw value and canvas x say of its point before its height is computed.
enum class Place { kUnknown, kInside, kBelow, kAbove, kNotFinite };

Place PlaceOf(const RawBounds& bounds, double r, double px, const PlotRect& guard) {
  if (r == 0 || std::isnan(r) || std::isinf(r)) return Place::kNotFinite;
  if (r < bounds.below) return Place::kBelow;
  if (r > bounds.above) return Place::kAbove;
  if (r >= bounds.low && r <= bounds.high && px >= guard.left && px <= guard.right) {
    return Place::kInside;
  }
  return Place::kUnknown;
}

// A block's strip with its heights, thinned to columns (columnWidth > 0) but for its first run
// when `keepFirst` and its last run when `keepLast`: those may go on in a neighbouring block, so
// only the joined strip can thin them.
template <class Height, class Raw>
Points ThinPiece(const std::vector<Entry>& piece, double columnWidth, bool keepFirst, bool keepLast,
                 double apart, const Height& height, const Raw& raw) {
  const auto resolve = [&height](const Entry& e) {
    return e.index < 0 ? e.p : CanvasPoint{e.p.x, height(e.index)};
  };
  Points thinned;
  Points run;
  for (size_t first = 0; first < piece.size();) {
    // The run in the column of `first`, whether all of it waits for heights, and the range of
    // its raw values then.
    size_t end = piece.size();
    bool waiting = columnWidth > 0 && piece[first].index >= 0;
    double rawLow = waiting ? raw(piece[first].index) : 0, rawHigh = rawLow;
    if (columnWidth > 0) {
      const double column = Column(piece[first].p, columnWidth);
      for (end = first + 1; end < piece.size() && Column(piece[end].p, columnWidth) == column;
           ++end) {
        if (!waiting || piece[end].index < 0) {
          waiting = false;
          continue;
        }
        const double r = raw(piece[end].index);
        rawLow = std::min(rawLow, r);
        rawHigh = std::max(rawHigh, r);
      }
    }
    const bool whole = columnWidth == 0 || end - first <= 4 || (first == 0 && keepFirst) ||
                       (end == piece.size() && keepLast);
    if (whole || !waiting) {
      run.clear();
      for (size_t k = first; k < end; ++k) run.push_back(resolve(piece[k]));
      if (whole) {
        thinned.insert(thinned.end(), run.begin(), run.end());
      } else {
        AppendThinned(run.begin(), run.end(), columnWidth, thinned);
      }
      first = end;
      continue;
    }
    // The lowest and highest heights lie among the raw values near the run's extremes; among
    // those, the first of the lowest and of the highest height, as AppendThinned keeps them.
    size_t low = end, high = end;
    double lowY = 0, highY = 0;
    for (size_t k = first; k < end; ++k) {
      const double r = raw(piece[k].index);
      if (r > rawLow * (1 + apart) && r < rawHigh * (1 - apart)) continue;
      const double y = height(piece[k].index);
      if (low == end || y < lowY) low = k, lowY = y;
      if (high == end || y > highY) high = k, highY = y;
    }
    const size_t last = end - 1;
    const size_t a = std::min(low, high), b = std::max(low, high);
    thinned.push_back(resolve(piece[first]));
    if (a != first && a != last) thinned.push_back(resolve(piece[a]));
    if (b != a && b != first && b != last) thinned.push_back(resolve(piece[b]));
    thinned.push_back(resolve(piece[last]));
    first = end;
  }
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

namespace {

// The strips of one curve, made block by block (on any threads) and then joined. Whether a
// segment is drawn, and where a strip starts, depend on its two ends alone: blocks of points make
// their strips on their own, and a block's first strip goes on with the last one before it where
// the segment before the block ended joined.
class StripMaker {
 public:
  explicit StripMaker(const CurveSource& curve)
      : m_curve(curve),
        m_mapX(curve.range.xmin, curve.range.xmax, curve.rect.left, curve.rect.right),
        m_mapY(curve.range.ymin, curve.range.ymax, curve.rect.bottom, curve.rect.top),
        // Far enough out that the clip planes, not this cut, make the visible edge.
        m_guard{curve.rect.left - 1, curve.rect.bottom - 1, curve.rect.right + 1,
                curve.rect.top + 1},
        // With columns to thin to, most samples of a dB curve find their place from their raw
        // value, and only those the thinning keeps need a height.
        m_bounds(curve.columnWidth > 0 ? RawBoundsOf(curve.mode, curve.range, curve.rect, m_guard)
                                       : RawBounds{}) {
    if (curve.count >= 2 && m_mapX.Valid() && m_mapY.Valid()) {
      m_runs.resize((curve.count + kPointsPerBlock - 1) / kPointsPerBlock);
    }
  }

  int Blocks() const { return static_cast<int>(m_runs.size()); }

  void MakeBlock(int block) {
    const int first = block * kPointsPerBlock;
    const int end = std::min(m_curve.count, first + kPointsPerBlock);
    const bool byRawValue = m_bounds.low <= m_bounds.high;
    Run& run = m_runs[block];
    std::vector<std::vector<Entry>> pieces;
    CanvasPoint previous = first >= 1 ? At(first - 1) : CanvasPoint{};
    int previousIndex = -1;  // previous waits for its height at this index
    Place previousPlace = first >= 1 ? Place::kUnknown : Place::kNotFinite;
    bool joined = JoinedAt(first - 1);  // the last strip ends at previous
    for (int i = first; i < end; ++i) {
      const double px = m_mapX(m_curve.x[i]);
      const Place place = byRawValue ? PlaceOf(m_bounds, Raw(i), px, m_guard) : Place::kUnknown;
      if (place == Place::kInside && previousPlace == Place::kInside) {
        // Both ends inside the guard: the segment is drawn whole.
        if (!joined) {
          pieces.push_back({{previous, previousIndex}});
        } else if (pieces.empty()) {
          run.continues = true;
          pieces.emplace_back();
        }
        pieces.back().push_back({{px, 0}, i});
        joined = true;
      } else if (place == Place::kNotFinite || previousPlace == Place::kNotFinite ||
                 (place == previousPlace && place != Place::kUnknown)) {
        // An end without a finite point, or both ends beyond the same edge: nothing is drawn.
        joined = false;
      } else {
        const CanvasPoint point{px, Height(i)};
        CanvasPoint a =
            previousIndex < 0 ? previous : CanvasPoint{previous.x, Height(previousIndex)};
        CanvasPoint b = point;
        if (Finite(point) && Finite(a) && ClipSegment(m_guard, a, b)) {
          if (!joined) {
            pieces.push_back({{a, -1}});
          } else if (pieces.empty()) {
            run.continues = true;
            pieces.emplace_back();
          }
          pieces.back().push_back({b, -1});
          joined = b.x == point.x && b.y == point.y;
        } else {
          joined = false;
        }
        previous = point;
        previousIndex = -1;
        previousPlace = place;
        continue;
      }
      previous = {px, 0};
      previousIndex = i;
      previousPlace = place;
    }
    const auto height = [this](int i) { return Height(i); };
    const auto raw = [this](int i) { return Raw(i); };
    for (size_t k = 0; k < pieces.size(); ++k) {
      run.strips.push_back(ThinPiece(pieces[k], m_curve.columnWidth, k == 0 && run.continues,
                                     k + 1 == pieces.size(), m_bounds.apart, height, raw));
    }
  }

  Strips Join() {
    Strips strips;
    for (Run& run : m_runs) {
      auto next = run.strips.begin();
      if (run.continues) {
        strips.back().insert(strips.back().end(), next->begin(), next->end());
        ++next;
      }
      strips.insert(strips.end(), std::make_move_iterator(next),
                    std::make_move_iterator(run.strips.end()));
    }
    if (m_curve.columnWidth > 0) {
      // The runs kept whole at the blocks' edges, joined now; a thinned run thins to itself.
      for (Points& strip : strips) strip = ThinToColumns(strip, m_curve.columnWidth);
    }
    return strips;
  }

 private:
  struct Run {
    Strips strips;
    bool continues = false;
  };

  double Height(int i) const { return m_mapY(CurveValue(m_curve.mode, m_curve.samples, i)); }
  double Raw(int i) const { return RawValue(m_curve.mode, m_curve.samples, i); }
  CanvasPoint At(int i) const { return {m_mapX(m_curve.x[i]), Height(i)}; }

  // Whether a strip ends at point i: the segment to it drawn and not cut short.
  bool JoinedAt(int i) const {
    if (i < 1) return false;
    CanvasPoint a = At(i - 1);
    CanvasPoint b = At(i);
    const CanvasPoint point = b;
    return Finite(a) && Finite(b) && ClipSegment(m_guard, a, b) && b.x == point.x && b.y == point.y;
  }

  const CurveSource& m_curve;
  const AxisMapping m_mapX, m_mapY;
  const PlotRect m_guard;
  const RawBounds m_bounds;
  std::vector<Run> m_runs;
};

}  // namespace

std::vector<Strips> CurvesStrips(const std::vector<CurveSource>& curves) {
  std::vector<StripMaker> makers(curves.begin(), curves.end());
  std::vector<std::pair<StripMaker*, int>> blocks;
  for (StripMaker& maker : makers) {
    for (int block = 0; block < maker.Blocks(); ++block) blocks.emplace_back(&maker, block);
  }
  ParallelFor(static_cast<int>(blocks.size()), SumThreads(),
              [&blocks](int k) { blocks[k].first->MakeBlock(blocks[k].second); });
  std::vector<Strips> strips;
  for (StripMaker& maker : makers) strips.push_back(maker.Join());
  return strips;
}

Strips CurveStrips(int count, const double* x, const double* samples, CurveMode mode,
                   const PlotRange& range, const PlotRect& rect, double columnWidth) {
  return CurvesStrips({{count, x, samples, mode, range, rect, columnWidth}})[0];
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

std::string TickText(double value, double step) {
  if (std::fabs(value) < std::fabs(step) * 1e-6) return "0";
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
