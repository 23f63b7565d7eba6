#include "graph/plot_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> TickTexts(double min, double max) {
  std::vector<std::string> texts;
  for (double t : AxisTicks(min, max)) texts.push_back(TickText(t, TickStep(max - min)));
  return texts;
}

TEST(Ticks, StepAndNumbersOfTypicalRanges) {
  struct Case {
    double min, max, step;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {-0.1, 0.1, 0.1, {"-0.1", "0"}},
      {-60, 40, 20, {"-60", "-40", "-20", "0", "20"}},
      {-100, 10, 20, {"-100", "-80", "-60", "-40", "-20", "0"}},
      {0, 1000, 200, {"0", "200", "400", "600", "800"}},
      {0, 2000, 1000, {"0", "1e+03"}},
      {150, 300, 20, {"160", "180", "200", "220", "240", "260", "280"}},
      {-15.8, 15.6, 10, {"-10", "0", "10"}},
      // The repeated additions leave a residue (-5.55e-17) where zero is: it reads 0.
      {-1, 0.1, 0.2, {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0"}},
      // The pulse graph's level zoomed in once (the residue 6.94e-18), and moved by a tenth of
      // its span (ceil(-0.8) is minus zero, the first tick -0).
      {-0.075, 0.075, 0.02, {"-0.06", "-0.04", "-0.02", "0", "0.02", "0.04", "0.06"}},
      {-0.08, 0.12, 0.1, {"0", "0.1"}},
      {-0.05, 0.15, 0.1, {"0", "0.1"}},
      {-3e-9, 5e-9, 1e-9, {"-2e-09", "-1e-09", "0", "1e-09", "2e-09", "3e-09", "4e-09"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " to " << c.max);
    EXPECT_NEAR(TickStep(c.max - c.min), c.step, c.step * 1e-12);
    EXPECT_EQ(TickTexts(c.min, c.max), c.numbers);
  }
}

TEST(Ticks, StepIsReachedByDivisionFrom1e20) {
  // Thirty divisions of 1e20 do not give the literal 1e-10; the rule asks for the divisions.
  double step = 1e20;
  for (int i = 0; i < 30; ++i) step /= 10;
  EXPECT_EQ(TickStep(3e-10), step);
  EXPECT_NE(step, 1e-10);
  // Spans of 2e20 and more keep 1e20, doubled above 9e20.
  EXPECT_EQ(TickStep(5e20), 1e20);
  EXPECT_EQ(TickStep(1.5e21), 2e20);
}

TEST(Ticks, UnusableRangesGetNone) {
  const double ranges[][2] = {{1, 1},    {2, 1},      {0, kInf},  {-kInf, 0},
                              {0, kNaN}, {0, 1e-320}, {0, 1e300}, {1e300, -1e300}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(testing::Message() << r[0] << " to " << r[1]);
    EXPECT_TRUE(AxisTicks(r[0], r[1]).empty());
  }
  EXPECT_EQ(TickStep(0), 0);
  EXPECT_EQ(TickStep(-1), 0);
}

TEST(Ticks, StopWhereTheStepNoLongerChangesTheValue) {
  // Zoomed in far from zero: a step below the spacing of doubles must not loop forever.
  const std::vector<double> ticks = AxisTicks(1e17, 1e17 + 64);
  EXPECT_LE(ticks.size(), 20u);
}

TEST(TickText, UsesThreeSignificantDigits) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {20, "20"},         {1000, "1e+03"},  {123456, "1.23e+05"},
      {0.0001, "0.0001"}, {0.00001, "1e-05"}, {-0.25, "-0.25"}, {3.14159, "3.14"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(TickText(value, 0.1), text) << value;
}

TEST(TickText, ZeroAndItsResiduesReadZero) {
  const std::tuple<double, double, const char*> cases[] = {
      {-0.0, 0.1, "0"},
      {6.94e-18, 0.05, "0"},
      {-5.55e-17, 0.2, "0"},
      {-9.9e-7, 1, "0"},
      // A millionth of the step and more is a value of its own.
      {1e-6, 1, "1e-06"},
      {-2e-9, 2e-9, "-2e-09"},
  };
  for (const auto& [value, step, text] : cases) {
    EXPECT_EQ(TickText(value, step), text) << value << " step " << step;
  }
}

TEST(AxisMapping, MapsTheRangeOntoTheRectangle) {
  const AxisMapping map(-0.1, 0.1, 0.59, 0.97);
  ASSERT_TRUE(map.Valid());
  EXPECT_DOUBLE_EQ(map(-0.1), 0.59);
  EXPECT_DOUBLE_EQ(map(0.1), 0.97);
  EXPECT_DOUBLE_EQ(map(0), 0.78);
  EXPECT_DOUBLE_EQ(map(0.3), 1.35);  // outside the range lands outside the rectangle
  EXPECT_FALSE(AxisMapping(1, 1, 0, 1).Valid());
  EXPECT_FALSE(AxisMapping(1, 0, 0, 1).Valid());
  EXPECT_FALSE(AxisMapping(0, kInf, 0, 1).Valid());
  EXPECT_FALSE(AxisMapping(0, 1e-320, 0, 1).Valid());
}

TEST(CurveValue, ConvertsByMode) {
  const double complexSamples[] = {3, 4, 0, 0};
  EXPECT_DOUBLE_EQ(CurveValue(kComplexDb, complexSamples, 0), 10 * std::log10(25.0));
  EXPECT_EQ(CurveValue(kComplexDb, complexSamples, 1), -kInf);
  const double samples[] = {-0.01, 100};
  EXPECT_DOUBLE_EQ(CurveValue(kMagnitudeDb, samples, 0), -20);
  EXPECT_DOUBLE_EQ(CurveValue(kMagnitudeDb, samples, 1), 20);
  EXPECT_EQ(CurveValue(kLinear, samples, 0), -0.01);
}

// The unit range on the unit rectangle keeps data and canvas coordinates the same.
const PlotRange kUnitRange{0, 1, 0, 1};
const PlotRect kUnitRect{0, 0, 1, 1};

TEST(CurveStrips, FiniteCurveIsOneStripThroughTheMappedPoints) {
  const double x[] = {0, 5, 10};
  const double y[] = {-0.1, 0, 0.1};
  const auto strips = CurveStrips(3, x, y, kLinear, {0, 10, -0.1, 0.1}, {0.09, 0.59, 0.49, 0.97});
  ASSERT_EQ(strips.size(), 1u);
  ASSERT_EQ(strips[0].size(), 3u);
  EXPECT_DOUBLE_EQ(strips[0][0].x, 0.09);
  EXPECT_DOUBLE_EQ(strips[0][0].y, 0.59);
  EXPECT_DOUBLE_EQ(strips[0][1].x, 0.29);
  EXPECT_DOUBLE_EQ(strips[0][1].y, 0.78);
  EXPECT_DOUBLE_EQ(strips[0][2].x, 0.49);
  EXPECT_DOUBLE_EQ(strips[0][2].y, 0.97);
}

TEST(CurveStrips, NonFiniteValuesBreakTheStrip) {
  // Zeros in dB, as in a time-domain scan not yet finished, and NaN and infinity anywhere.
  const double x[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
  const double magnitudes[] = {1, 1, 0, 1, 1, 0, 0, 1, 0};
  const double linear[] = {0.5, 0.5, kNaN, 0.5, 0.5, kInf, -kInf, 0.5, kNaN};
  for (const auto& [samples, mode] : {std::pair{magnitudes, kMagnitudeDb}, {linear, kLinear}}) {
    const auto strips = CurveStrips(9, x, samples, mode, {0, 1, -1, 1}, kUnitRect);
    ASSERT_EQ(strips.size(), 2u) << mode;
    EXPECT_EQ(strips[0].size(), 2u);
    EXPECT_EQ(strips[1].size(), 2u);
    EXPECT_DOUBLE_EQ(strips[1][0].x, 0.3);
    EXPECT_DOUBLE_EQ(strips[1][1].x, 0.4);
  }
  // A NaN in x counts as well.
  const double badX[] = {0, kNaN, 1};
  const double y[] = {0.5, 0.5, 0.5};
  EXPECT_TRUE(CurveStrips(3, badX, y, kLinear, kUnitRange, kUnitRect).empty());
}

TEST(CurveStrips, FarPointsAreCutOnTheirLineNearTheRectangle) {
  // A zoom far into the data puts neighbouring points at huge canvas coordinates.
  const double x[] = {0.5, 1e200, 1e200, 0.5};
  const double y[] = {0.5, 1e199, -1e300, 0.5};
  const auto strips = CurveStrips(4, x, y, kLinear, kUnitRange, kUnitRect);
  ASSERT_EQ(strips.size(), 2u);
  for (const auto& strip : strips) {
    ASSERT_EQ(strip.size(), 2u);
    for (const CanvasPoint& p : strip) {
      EXPECT_GE(p.x, -1);
      EXPECT_LE(p.x, 2);
      EXPECT_GE(p.y, -1);
      EXPECT_LE(p.y, 2);
    }
  }
  // The first segment leaves (0.5, 0.5) with slope 0.1 and reaches the guard at x = 2.
  EXPECT_EQ(strips[0][0].x, 0.5);
  EXPECT_DOUBLE_EQ(strips[0][1].x, 2);
  EXPECT_NEAR(strips[0][1].y, 0.65, 1e-12);
  // The way back ends exactly at the last point.
  EXPECT_EQ(strips[1][1].x, 0.5);
  EXPECT_EQ(strips[1][1].y, 0.5);
}

// A long curve is cut into blocks of points that threads take apart; its strips break where its
// values do, never at a block's edge, whether the break falls just before, on or after one.
TEST(CurveStrips, LongCurvesBreakOnlyWhereTheirValuesDo) {
  constexpr int kCount = 50000;
  constexpr double kFar = 1e6;  // cut at the rectangle's guard: a strip ends and one starts there
  struct Case {
    std::vector<std::pair<int, double>> values;  // index, value; every other point is 0.5
    std::vector<size_t> sizes;
  };
  const Case cases[] = {
      {{}, {kCount}},
      {{{16384, kNaN}}, {16384, kCount - 16385}},
      {{{16384, kFar}}, {16385, kCount - 16384}},
      {{{16383, kNaN}, {32768, kFar}}, {16383, 16385, kCount - 32768}},
      {{{32767, kNaN}, {32769, kNaN}}, {32767, kCount - 32770}},
      {{{1, kNaN}, {kCount - 1, kFar}}, {kCount - 2}},
  };
  std::vector<double> x(kCount);
  for (int i = 0; i < kCount; ++i) x[i] = i / double(kCount);
  for (const Case& c : cases) {
    std::vector<double> y(kCount, 0.5);
    for (const auto& [i, value] : c.values) y[i] = value;
    const auto strips = CurveStrips(kCount, x.data(), y.data(), kLinear, kUnitRange, kUnitRect);
    std::vector<size_t> sizes;
    for (const auto& strip : strips) sizes.push_back(strip.size());
    EXPECT_EQ(sizes, c.sizes) << "break at " << (c.values.empty() ? -1 : c.values[0].first);
    // Inside a strip the points follow one another without a gap or a repeat.
    for (const auto& strip : strips) {
      for (size_t k = 1; k + 2 < strip.size(); ++k) {
        EXPECT_NEAR(strip[k + 1].x - strip[k].x, 1.0 / kCount, 1e-12);
      }
    }
  }
}

TEST(CurveStrips, NothingForShortCurvesOrUnusableRanges) {
  const double x[] = {0, 1};
  const double y[] = {0, 1};
  EXPECT_TRUE(CurveStrips(1, x, y, kLinear, kUnitRange, kUnitRect).empty());
  EXPECT_TRUE(CurveStrips(2, x, y, kLinear, {1, 1, 0, 1}, kUnitRect).empty());
  EXPECT_TRUE(CurveStrips(2, x, y, kLinear, {0, 1, 1, 0}, kUnitRect).empty());
  EXPECT_TRUE(CurveStrips(2, x, y, kLinear, {0, 1, 0, kNaN}, kUnitRect).empty());
}

// Columns one unit wide: a run inside one keeps its first, lowest, highest and last point in
// their order, a run of four or fewer stays whole.
TEST(ThinToColumns, CutsDenseRunsToTheirEndsAndExtremes) {
  const std::vector<CanvasPoint> sparse = {{0.1, 0}, {0.2, 5}, {0.3, -1}, {0.9, 2}, {1.5, 0}};
  const std::vector<CanvasPoint> kept = ThinToColumns(sparse, 1);
  ASSERT_EQ(kept.size(), sparse.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].y, sparse[i].y);

  // 1000 points a column over five columns, then back over the first one again.
  std::vector<CanvasPoint> dense;
  for (int i = 0; i < 5000; ++i) dense.push_back({i / 1000.0, std::sin(i * 0.37) * (1 + i % 7)});
  for (int i = 999; i >= 0; --i) dense.push_back({i / 1000.0, std::cos(i * 0.11)});
  const std::vector<CanvasPoint> thinned = ThinToColumns(dense, 1);
  EXPECT_LE(thinned.size(), 6u * 4);
  // Walk both in order: every kept point is one of its run's, and each run keeps its ends and
  // its range. Neighbouring runs lie in different columns.
  size_t k = 0;
  for (size_t first = 0; first < dense.size();) {
    const double column = std::floor(dense[first].x);
    size_t end = first;
    double low = dense[first].y, high = low;
    for (; end < dense.size() && std::floor(dense[end].x) == column; ++end) {
      low = std::min(low, dense[end].y);
      high = std::max(high, dense[end].y);
    }
    ASSERT_LT(k, thinned.size());
    EXPECT_EQ(thinned[k].y, dense[first].y) << "the run's first point";
    double keptLow = high, keptHigh = low;
    for (size_t at = first; k < thinned.size() && std::floor(thinned[k].x) == column; ++k) {
      while (at < end && (dense[at].x != thinned[k].x || dense[at].y != thinned[k].y)) ++at;
      ASSERT_LT(at, end) << "a point not in its run, or out of order";
      keptLow = std::min(keptLow, thinned[k].y);
      keptHigh = std::max(keptHigh, thinned[k].y);
    }
    EXPECT_EQ(thinned[k - 1].y, dense[end - 1].y) << "the run's last point";
    EXPECT_EQ(keptLow, low);
    EXPECT_EQ(keptHigh, high);
    first = end;
  }
  EXPECT_EQ(k, thinned.size());
}

// Curves thinned to pixel columns while their strips are made are the whole strips thinned,
// point for point: across the blocks threads take apart, at breaks and cuts on a block's edge,
// among equal values and values a rounding apart, in every mode.
TEST(CurveStrips, ThinnedToColumnsAsTheWholeStripsThin) {
  constexpr int kCount = 70000;  // four blocks and a part
  constexpr double kColumn = 1.0 / 724;
  struct Case {
    const char* name;
    CurveMode mode;
    PlotRange range;
    std::function<double(int)> sample;  // the value, or for kComplexDb the real part
    std::function<double(int)> x;
  };
  const auto along = [](int i) { return i / double(kCount); };
  const auto breaks = [](int i) {
    return i == 16384 || i == 32767 || i == 32769 || i == 49152 ? kNaN : std::sin(i * 0.01);
  };
  const Case cases[] = {
      {"dense sine", kLinear, {0, 1, -1, 1}, [](int i) { return std::sin(i * 0.003); }, along},
      {"breaks at blocks' edges", kLinear, {0, 1, -1, 1}, breaks, along},
      {"cut far out at a block's edge",
       kLinear,
       {0, 1, -1, 1},
       [](int i) { return i % 16384 == 0 || i % 997 == 0 ? 1e9 * (i % 2 ? 1 : -1) : 0.3; },
       along},
      {"equal runs", kLinear, {0, 1, -1, 1}, [](int i) { return (i / 300) % 3 * 0.25; }, along},
      {"a rounding apart",
       kMagnitudeDb,
       {0, 1, -100, 10},
       [](int i) { return std::nextafter(1e-3, 1.0) * (1 + (i % 5) * 1e-16) * (i % 3 ? 1 : -1); },
       along},
      {"dB with zeros",
       kMagnitudeDb,
       {0, 1, -100, 10},
       [](int i) { return i % 4000 < 3 ? 0 : std::exp(-(i % 1000) * 0.02); },
       along},
      // In dB most points find their place from their values: inside, below or beyond the
      // guard, or without a height at all; the thinning computes the heights it keeps.
      {"dB far out",
       kMagnitudeDb,
       {0, 1, -100, 10},
       [](int i) {
         // Beyond the guard, inside it below the rectangle, just beyond it, above it, ...
         const double values[] = {1e-80, 1e-37, 1e80,  1e-3, 1e-39, 0,
                                  1e-80, 2e-3,  1e-30, kInf, 5e-4};
         return values[(i / 7) % 11] * (1 + (i % 7) * 0.01);
       },
       along},
      {"plateaus in dB",
       kMagnitudeDb,
       {0, 1, -100, 10},
       [](int i) { return i % 50 < 10   ? 1e-3
                          : i % 50 < 40 ? 2e-3
                                        : 1.5e-3; },
       along},
      {"dB zoomed in",
       kMagnitudeDb,
       {0, 1, -40.001, -39.999},
       [](int i) { return 1e-4 * (1 + 1e-5 * std::sin(i * 0.01)); },
       along},
      {"dB zoomed out",
       kMagnitudeDb,
       {0, 1, -1e7, 1e7},
       [](int i) { return std::exp(std::sin(i * 0.01) * 100); },
       along},
      {"complex dB",
       kComplexDb,
       {0, 1, -100, 10},
       [](int i) { return i % 50000 == 0 ? 0 : std::cos(i * 0.002) * 1e-2; },
       along},
      // Columns of ten points rising but for the second, with blocks' edges after the second
      // and after the eighth point of one: only the whole column's run may drop the points there.
      {"blocks' edges inside a column",
       kLinear,
       {0, 1, -1, 10},
       [](int i) { return (i + 4) % 10 == 1 ? 4.5 : (i + 4) % 10; },
       [](int i) { return ((((i + 4) / 10) % 600 + 70.5) * kColumn - 0.09) / 0.9; }},
      {"back and forth",
       kLinear,
       {0, 1, -1, 1},
       [](int i) { return std::sin(i * 0.05); },
       [](int i) { return 0.5 + 0.4 * std::sin(i * 1e-4); }},
  };
  for (const Case& c : cases) {
    std::vector<double> x(kCount), samples(kCount * 2);
    for (int i = 0; i < kCount; ++i) {
      x[i] = c.x(i);
      samples[c.mode == kComplexDb ? 2 * i : i] = c.sample(i);
      if (c.mode == kComplexDb) samples[2 * i + 1] = c.sample(kCount - 1 - i);
    }
    const PlotRect rect{0.09, 0.09, 0.99, 0.47};
    const auto whole = CurveStrips(kCount, x.data(), samples.data(), c.mode, c.range, rect);
    const auto thinned =
        CurveStrips(kCount, x.data(), samples.data(), c.mode, c.range, rect, kColumn);
    ASSERT_EQ(thinned.size(), whole.size()) << c.name;
    size_t points = 0;
    for (size_t s = 0; s < whole.size(); ++s) {
      const std::vector<CanvasPoint> want = ThinToColumns(whole[s], kColumn);
      ASSERT_EQ(thinned[s].size(), want.size()) << c.name << ", strip " << s;
      for (size_t k = 0; k < want.size(); ++k) {
        ASSERT_EQ(thinned[s][k].x, want[k].x) << c.name << ", strip " << s << ", point " << k;
        ASSERT_EQ(thinned[s][k].y, want[k].y) << c.name << ", strip " << s << ", point " << k;
      }
      points += want.size();
    }
    EXPECT_LT(points, kCount / 2u) << c.name << ": the columns keep a fraction of the points";
  }
}

TEST(HitGraph, BandsAndTheirFrames) {
  struct Case {
    double x, y;  // canvas fractions of a 1000 x 1000 canvas
    int graph;
    double relX, relY;
  };
  const Case cases[] = {
      {0.29, 0.79, 0, 0.5, 0.5},
      {0.10, 0.98, 0, 0.025, 0.975},  // over the title, above the rectangle
      {0.79, 0.79, 1, 0.5, 0.5},
      {0.54, 0.30, 2, 0.5, 0.525},
      {0.98, 0.10, 2, 0.98888888888888889, 0.025},
      {0.54, 0.80, -1, 0.54, 0.80},  // the gap between the top graphs
      {0.30, 0.54, -1, 0.30, 0.54},  // the band between top and bottom
      {0.05, 0.30, -1, 0.05, 0.30},  // the left margin
      {0.09, 0.30, -1, 0.09, 0.30},  // edges belong to no band
      {0.49, 0.80, -1, 0.49, 0.80},
      {0.30, 0.99, -1, 0.30, 0.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const int px = static_cast<int>(std::lround(c.x * 1000));
    const int py = 999 - static_cast<int>(std::lround(c.y * 1000));
    const HitResult hit = HitGraph(px, py, 1000, 1000);
    EXPECT_EQ(hit.graph, c.graph);
    EXPECT_NEAR(hit.x, c.relX, 1e-12);
    EXPECT_NEAR(hit.y, c.relY, 1e-12);
  }
}

TEST(HitGraph, YCountsUpFromTheBottomRow) {
  EXPECT_EQ(HitGraph(0, 99, 200, 100).y, 0);
  EXPECT_EQ(HitGraph(0, 0, 200, 100).y, 0.99);
  EXPECT_EQ(HitGraph(50, 0, 200, 100).x, 0.25);
}

TEST(HitGraph, NoBandBeforeTheSizeIsKnown) {
  EXPECT_EQ(HitGraph(100, 100, 0, 0).graph, -1);
  EXPECT_EQ(HitGraph(100, 100, 500, 0).graph, -1);
}

TEST(MoveRange, DataFollowThePointer) {
  PlotRange r{0, 10, -1, 1};
  // A drag across the full width to the right, and down by one band height.
  MoveRange(r, 0 - 1.0, 1.0 - 0);
  EXPECT_DOUBLE_EQ(r.xmin, -10);
  EXPECT_DOUBLE_EQ(r.xmax, 0);
  EXPECT_DOUBLE_EQ(r.ymin, 1);
  EXPECT_DOUBLE_EQ(r.ymax, 3);
  MoveRange(r, 0, 0);
  EXPECT_DOUBLE_EQ(r.xmin, -10);
  EXPECT_DOUBLE_EQ(r.ymax, 3);
}

TEST(ZoomRange, ScalesAboutTheCentre) {
  PlotRange r{0, 10, -100, 10};
  // Half a band to the right zooms x in by 2^-0.5; y stays.
  ZoomRange(r, -0.5, 0);
  EXPECT_DOUBLE_EQ((r.xmin + r.xmax) / 2, 5);
  EXPECT_NEAR(r.xmax - r.xmin, 10 / std::sqrt(2.0), 1e-12);
  EXPECT_EQ(r.ymin, -100);
  EXPECT_EQ(r.ymax, 10);
  // A full band down zooms y out by 2 about its centre.
  ZoomRange(r, 0, 1);
  EXPECT_DOUBLE_EQ(r.ymin, -155);
  EXPECT_DOUBLE_EQ(r.ymax, 65);
}

}  // namespace
