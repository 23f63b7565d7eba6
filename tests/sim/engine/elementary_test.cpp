// The core's own elementary functions against long double on tables of ranges (within 1 ulp),
// and their bits against a fingerprint that every platform must reproduce (this file is compiled
// without contraction into fused multiply-adds, so its arguments are the same everywhere too).
#include "sim/engine/elementary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// |f - exact| in units of the last place of the exact value as a double.
double UlpError(double f, long double exact) {
  if (std::isinf(f) || std::isinf(static_cast<double>(exact)))
    return f == static_cast<double>(exact) ? 0 : kInf;
  const double e = std::fabs(static_cast<double>(exact));
  const double ulp = e < DBL_MIN ? std::ldexp(1.0, -1074) : std::ldexp(1.0, std::ilogb(e) - 52);
  return static_cast<double>(std::fabs(static_cast<long double>(f) - exact) / ulp);
}

// Uniform in [lo, hi), or with exponents uniform over the range when `logarithmic` (lo > 0);
// drawn from the engine's raw output by exact operations, so every platform draws the same.
std::vector<double> Draws(double lo, double hi, bool logarithmic, int count, uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::vector<double> x(count);
  const int lowest = std::ilogb(lo);
  const int exponents = logarithmic ? std::ilogb(hi) - lowest + 1 : 1;
  for (double& v : x) {
    const double u = static_cast<double>(engine() >> 11) * 0x1p-53;
    if (!logarithmic) {
      v = lo + (hi - lo) * u;
      continue;
    }
    const int e = lowest + static_cast<int>(engine() % exponents);
    v = std::clamp(std::ldexp(1 + u, e), lo, hi);
  }
  return x;
}

// Doubles within a few ulps of k pi/2 for k in [kLo, kHi], where the reduction cancels most.
std::vector<double> NearHalfTurns(long long kLo, long long kHi, int count) {
  std::mt19937_64 engine(kLo);
  std::vector<double> x;
  for (int i = 0; i < count; ++i) {
    const long long k = kLo + static_cast<long long>(engine() % (kHi - kLo + 1));
    double v = Times(Wide{1.5707963267948966, 6.123233995736766e-17}, static_cast<double>(k)).hi;
    for (int step = 0; step < 3; ++step) v = std::nextafter(v, 0.0);
    for (int step = 0; step < 7; ++step, v = std::nextafter(v, kInf)) x.push_back(v);
  }
  return x;
}

struct Range {
  std::string name;
  std::vector<double> x;
};

double WorstError(const Range& range, const std::function<double(double)>& f,
                  const std::function<long double(long double)>& exact, double* where) {
  double worst = 0;
  for (double x : range.x) {
    const double e = UlpError(f(x), exact(x));
    if (e > worst) {
      worst = e;
      *where = x;
    }
  }
  return worst;
}

void ExpectWithinOneUlp(const std::vector<Range>& ranges, const char* name,
                        const std::function<double(double)>& f,
                        const std::function<long double(long double)>& exact) {
  for (const Range& range : ranges) {
    double where = 0;
    const double worst = WorstError(range, f, exact, &where);
    EXPECT_LT(worst, 1) << name << " on " << range.name << " at " << std::hexfloat << where;
  }
}

std::vector<Range> TrigRanges() {
  return {
      {"tiny", Draws(1e-300, 1e-6, true, 2000, 1)},
      {"first octant, both signs", Draws(-0.7853981633974483, 0.7853981633974483, false, 20000, 2)},
      {"a turn (the material's phases)", Draws(0, 6.283185307179586, false, 20000, 3)},
      {"negative", Draws(-1e4, -1, false, 20000, 4)},
      {"near k pi/2, small k", NearHalfTurns(1, 1000, 2000)},
      {"near k pi/2, the largest phases", NearHalfTurns(100000, 8000000, 2000)},
      {"the largest phases", Draws(1e4, 2e6, false, 20000, 5)},
      {"up to the exact reduction's end", Draws(2e6, kExactReduction, false, 20000, 6)},
      {"beyond it", Draws(kExactReduction, 1e12, true, 20000, 7)},
  };
}

// Sin, Cos and both halves of SinCos against long double over the ranges.
void ExpectSineAndCosineWithinOneUlp(const std::vector<Range>& ranges) {
  auto exactSin = [](long double x) { return std::sin(x); };
  auto exactCos = [](long double x) { return std::cos(x); };
  ExpectWithinOneUlp(ranges, "Sin", Sin, exactSin);
  ExpectWithinOneUlp(ranges, "Cos", Cos, exactCos);
  ExpectWithinOneUlp(
      ranges, "SinCos.sin", [](double x) { return SinCos(x).sin; }, exactSin);
  ExpectWithinOneUlp(
      ranges, "SinCos.cos", [](double x) { return SinCos(x).cos; }, exactCos);
}

TEST(ElementaryTest, SineAndCosineWithinOneUlp) {
  ExpectSineAndCosineWithinOneUlp(TrigRanges());
}

// Past the exact reduction up to the end of the far one, and beyond, where the C library takes
// over: no wrong number anywhere (an earlier far reduction gave sin(1e22) = -2.8e89).
TEST(ElementaryTest, SineAndCosineOfHugeArgumentsWithinOneUlp) {
  const std::vector<Range> ranges = {
      {"to the far reduction's end", Draws(1e12, kFarReduction, true, 20000, 19)},
      {"its last doubles", NearHalfTurns(716770142402000, 716770142402832, 200)},
      {"beyond, to the largest double", Draws(kFarReduction, DBL_MAX, true, 20000, 20)},
      {"beyond, negative", Draws(-1e23, -kFarReduction, false, 2000, 21)},
  };
  ExpectSineAndCosineWithinOneUlp(ranges);
  // There the C library's own bits, through every path (a volatile keeps the compiler from
  // folding the library's calls at compile time).
  for (const double x : {1e22, 1e300, -1e300, DBL_MAX}) {
    const volatile double v = x;
    EXPECT_EQ(Sin(x), std::sin(v)) << x;
    EXPECT_EQ(Cos(x), std::cos(v)) << x;
    EXPECT_EQ(SinCos(x).sin, std::sin(v)) << x;
    EXPECT_EQ(SinCos(x).cos, std::cos(v)) << x;
  }
}

// Infinities are a domain error, as the C library reports them; NaN stays NaN.
TEST(ElementaryTest, SineAndCosineOfInfinityAndNanAreCheckedErrors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::function<double(double)> functions[] = {
      Sin, Cos, [](double x) { return SinCos(x).sin; }, [](double x) { return SinCos(x).cos; }};
  for (const auto& f : functions) {
    for (double x : {kInf, -kInf}) {
      errno = 0;
      EXPECT_TRUE(std::isnan(f(x))) << x;
      EXPECT_EQ(errno, EDOM) << x;
    }
    EXPECT_TRUE(std::isnan(f(nan)));
  }
}

TEST(ElementaryTest, ExponentialsWithinOneUlp) {
  const std::vector<Range> exp = {
      {"tiny", Draws(1e-300, 1e-8, true, 2000, 8)},
      {"the pulse's and the window's", Draws(-60, 0, false, 20000, 9)},
      {"whole range", Draws(-745.1, 709.78, false, 20000, 10)},
      {"overflow edge", Draws(709, 709.782712893384, false, 5000, 11)},
      {"underflow to subnormals", Draws(-745.13, -708, false, 5000, 12)},
  };
  ExpectWithinOneUlp(exp, "Exp", Exp, [](long double x) { return std::exp(x); });
  const std::vector<Range> exp10 = {
      {"the gains and noise (dB / 20)", Draws(-10, 5, false, 20000, 13)},
      {"whole range", Draws(-323.3, 308.25, false, 20000, 14)},
  };
  ExpectWithinOneUlp(exp10, "Exp10", Exp10, [](long double x) { return std::pow(10.0L, x); });
}

TEST(ElementaryTest, PowerWithinOneUlp) {
  // The attenuation's gains: a step's gain a < 1 to whole powers up to every scatterer's index.
  std::mt19937_64 engine(15);
  double worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const double a = 1 - static_cast<double>(engine() >> 11) * 0x1p-53 * 1e-3;
    const double n = static_cast<double>(engine() % 400000);
    worst = std::max(worst, UlpError(Pow(a, n), std::pow(static_cast<long double>(a), n)));
    const double x = Draws(1e-300, 1e300, true, 1, engine())[0];
    const double y = Draws(-700, 700, false, 1, engine())[0] / std::log(x);
    worst = std::max(worst, UlpError(Pow(x, y), std::pow(static_cast<long double>(x), y)));
  }
  EXPECT_LT(worst, 1);
}

TEST(ElementaryTest, EdgesAndSpecialValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double got;
    double expected;
  };
  const Case cases[] = {
      {"exp(0)", Exp(0), 1},
      {"largest finite exp", Exp(0x1.62e42fefa39efp+9), 0x1.fffffffffff2ap+1023},
      {"exp overflows", Exp(std::nextafter(0x1.62e42fefa39efp+9, kInf)), kInf},
      {"exp of the least subnormal", Exp(-745.1332191019411), 0x1p-1074},
      {"exp underflows", Exp(-745.1332191019412), 0},
      {"exp(-inf)", Exp(-kInf), 0},
      {"10^0", Exp10(0), 1},
      {"10^2", Exp10(2), 100},
      {"10^-1", Exp10(-1), 0.1},
      {"10^309", Exp10(309), kInf},
      {"10^-400", Exp10(-400), 0},
      {"2^10", Pow(2, 10), 1024},
      {"a^0", Pow(0.3, 0), 1},
      {"0^2", Pow(0, 2), 0},
      {"0^-1", Pow(0, -1), kInf},
      {"(-2)^3", Pow(-2, 3), -8},
      {"(-2)^2", Pow(-2, 2), 4},
      {"inf^-1", Pow(kInf, -1), 0},
      {"sin(0)", Sin(0), 0},
      {"cos(0)", Cos(0), 1},
      {"sin(pi)", Sin(3.141592653589793), 1.2246467991473532e-16},
      {"cos(pi)", Cos(3.141592653589793), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  for (double got : {Exp(nan), Exp10(nan), Pow(-2, 0.5), Pow(nan, 2)}) EXPECT_TRUE(std::isnan(got));
}

TEST(ElementaryTest, CosineOfRationalMultiplesOfPi) {
  for (long long q : {1, 3, 15, 30, 1000}) {
    for (long long p = -3 * q; p <= 3 * q; ++p) {
      const Wide c = CosOfPiRatio(p, q);
      const long double exact = std::cos(3.1415926535897932384626433832795029L * p / q);
      EXPECT_NEAR(static_cast<double>(c.hi + static_cast<long double>(c.lo) - exact), 0, 1e-18)
          << p << "/" << q;
    }
  }
}

// Every platform's build gives these same bits: a fingerprint of the results over the ranges.
TEST(ElementaryTest, SameBitsOnEveryPlatform) {
  uint64_t hash = 14695981039346656037ULL;
  auto mix = [&hash](double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ULL;
  };
  for (const Range& range : TrigRanges()) {
    for (double x : range.x) {
      const SineCosine sc = SinCos(x);
      mix(sc.sin);
      mix(sc.cos);
    }
  }
  for (double x : Draws(-745, 709, false, 20000, 16)) mix(Exp(x));
  for (double x : Draws(-320, 308, false, 20000, 17)) mix(Exp10(x));
  for (double x : Draws(1e-6, 1, false, 20000, 18)) mix(Pow(x, std::floor(x * 1e5)));
  EXPECT_EQ(hash, 4180756697256756885ULL);
}
}  // namespace
