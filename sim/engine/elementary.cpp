#include "sim/engine/elementary.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Adding it rounds a double below 2^51 to a whole number, whatever the rounding of the product.
constexpr double kShift = 0x1.8p52;

constexpr Wide kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr Wide kLn10 = {0x1.26bb1bbb55516p+1, -0x1.f48ad494ea3e9p-53};
constexpr Wide kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// pi/2 in parts of 30 bits but the last, so that k times a part is exact for |k| < 2^23.
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPiOver4 = 0x1.921fb54442d18p-1;
constexpr double kHalfPi1 = 0x1.921fb54p+0;
constexpr double kHalfPi2 = 0x1.10b46118p-30;
constexpr double kHalfPi3 = 0x1.313198ap-61;
constexpr double kHalfPi4 = 0x1.701b839a25205p-92;
// Two more parts for the arguments beyond, whose products are taken exactly.
constexpr std::array<double, 6> kHalfPiParts = {
    kHalfPi1, kHalfPi2, kHalfPi3, 0x1.701b8398p-92, 0x1.129024ep-123, 0x1.114cf98e80417p-156};

// ln 2 / 64 in two parts, the first of 36 bits: k times it is exact for |k| < 2^17.
constexpr double kLn2Over64Hi = 0x1.62e42fefap-7;
constexpr double kLn2Over64Lo = 0x1.cf79abc9e3b3ap-46;
constexpr double kSixtyFourOverLn2 = 0x1.71547652b82fep+6;
// exp(x) is finite up to this double, and rounds to zero below the second.
constexpr double kLargestExponent = 0x1.62e42fefa39efp+9;
constexpr double kSmallestExponent = -746;

// 2^(j/64) for j = 0 .. 63 in double-double, summed from the exponential's series at compile time.
constexpr std::array<Wide, 64> PowersOfTwo() {
  std::array<Wide, 64> table{};
  for (int j = 0; j < 64; ++j) {
    const Wide t = Times(kLn2, j / 64.0);
    Wide term = {1, 0};
    Wide sum = {1, 0};
    for (int n = 1; n < 32; ++n) {
      term = Over(Times(term, t), n);
      sum = Plus(sum, term);
    }
    table[j] = sum;
  }
  return table;
}
constexpr std::array<Wide, 64> kPowersOfTwo = PowersOfTwo();

double PowerOfTwo(int e) {  // -1022 <= e <= 1023
  const uint64_t bits = static_cast<uint64_t>(e + 1023) << 52;
  double p;
  std::memcpy(&p, &bits, sizeof p);
  return p;
}

// y 2^e, rounded once even where the result is subnormal or overflows.
double Scaled(double y, int e) {
  if (e > 1023) return y * 0x1p1000 * PowerOfTwo(e - 1000);
  if (e < -1022) return y * PowerOfTwo(e + 1000) * 0x1p-1000;
  return y * PowerOfTwo(e);
}

// e^(hi + lo), lo a small correction of hi: 2^(k/64) from the table times e^r on |r| <= ln 2 / 128.
double ExpOf(double hi, double lo) {
  if (!(hi > kSmallestExponent && hi <= kLargestExponent)) {
    if (std::isnan(hi)) return hi;
    return hi > 0 ? kInfinity : 0;
  }
  const double kd = (hi * kSixtyFourOverLn2 + kShift) - kShift;
  const int k = static_cast<int>(kd);
  const double r = (hi - kd * kLn2Over64Hi) + (lo - kd * kLn2Over64Lo);
  const double z = r * r;
  const double p =
      r + (z * (0.5 + r * (1.0 / 6)) + (z * z) * (1.0 / 24 + r * (1.0 / 120) + z * (1.0 / 720)));
  const int j = k & 63;
  const Wide t = kPowersOfTwo[j];
  return Scaled(t.hi + (t.lo + t.hi * p), (k - j) / 64);
}

// 1 / (2n + 1) for the logarithm's series: the first four in double-double, the rest in double.
constexpr std::array<Wide, 4> kOddReciprocals = {Wide{1, 0}, Over(Wide{1, 0}, 3),
                                                 Over(Wide{1, 0}, 5), Over(Wide{1, 0}, 7)};
constexpr int kLogTerms = 15;

// ln x in double-double for a positive finite x: x = 2^e m with m within sqrt(1/2) .. sqrt(2), and
// ln m = 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...) with s = (m - 1) / (m + 1), |s| < 0.172.
Wide LogOf(double x) {
  int e = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    e = -54;
  }
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  e += static_cast<int>(bits >> 52) - 1023;
  bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;
  double m;
  std::memcpy(&m, &bits, sizeof m);
  if (m > 0x1.6a09e667f3bcdp+0) {
    m *= 0.5;
    e += 1;
  }
  const Wide s = Over(Wide{m - 1, 0}, ExactSum(m, 1));
  const Wide u = Times(s, s);
  double tail = 1.0 / (2 * kLogTerms + 1);
  for (int n = kLogTerms - 1; n >= 4; --n) tail = tail * u.hi + 1.0 / (2 * n + 1);
  Wide series = {tail, 0};
  for (int n = 3; n >= 0; --n) series = Plus(Times(series, u), kOddReciprocals[n]);
  const Wide logM = Times(Times(s, series), 2.0);
  return Plus(Times(kLn2, e), logM);
}

// x - k pi/2 in double-double, |result| <= pi/4 or a little more, and k mod 4.
struct Reduced {
  Wide r;
  int quadrant;
};

// Beyond the exact reduction, up to the far one: every product taken exactly, pi/2 to 173 bits.
[[gnu::noinline]] Reduced ReduceLarge(double x) {
  const double kd = std::floor(x * kTwoOverPi + 0.5);
  Wide r = {x, 0};
  for (double part : kHalfPiParts) r = Plus(r, ExactProduct(-kd, part));
  const int quadrant = static_cast<int>(std::fmod(kd, 4));
  return {r, quadrant & 3};
}

inline Reduced Reduce(double x) {
  if (std::fabs(x) <= kPiOver4) return {{x, 0}, 0};
  if (!(std::fabs(x) < kExactReduction)) return ReduceLarge(x);
  const double kd = (x * kTwoOverPi + kShift) - kShift;
  // Close to k pi/2 the first difference is exact and the rest cancel without loss, the
  // products being exact.
  const double a = x - kd * kHalfPi1;
  const Wide s1 = ExactSum(a, -(kd * kHalfPi2));
  const Wide s2 = ExactSum(s1.hi, -(kd * kHalfPi3));
  const double lo = (s1.lo + s2.lo) - kd * kHalfPi4;
  return {ExactSum(s2.hi, lo), static_cast<int>(static_cast<long long>(kd) & 3)};
}

// Taylor polynomials on |r| <= pi/4, the first term left out below 2^-60 of the result; summed
// by Estrin's scheme, whose independent products keep the processor's pipelines full.
inline double Estrin8(double z, const double (&c)[8]) {
  const double z2 = z * z;
  const double z4 = z2 * z2;
  return ((c[0] + z * c[1]) + z2 * (c[2] + z * c[3])) +
         z4 * ((c[4] + z * c[5]) + z2 * (c[6] + z * c[7]));
}

constexpr double kSine[8] = {
    -1.0 / 6,        1.0 / 120,        -1.0 / 5040,          1.0 / 362880,
    -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000};
constexpr double kCosine[8] = {
    1.0 / 24,        -1.0 / 720,         1.0 / 40320,          -1.0 / 3628800,
    1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000, -1.0 / 6402373705728000};

inline double SinKernel(const Wide& r) {
  const double x = r.hi;
  const double z = x * x;
  // sin(x + lo) = sin x + lo cos x, the rounding of the reduction kept.
  return x + (x * z * Estrin8(z, kSine) + r.lo * (1 - 0.5 * z));
}

inline double CosKernel(const Wide& r) {
  const double x = r.hi;
  // 1 - x^2/2 from the exact square, its rounding recovered: it is most of the result.
  const Wide z = ExactProduct(x, x);
  const double half = 0.5 * z.hi;
  const double w = 1 - half;
  const double q = z.hi * z.hi * Estrin8(z.hi, kCosine);
  return w + ((((1 - w) - half) - 0.5 * z.lo) + (q - x * r.lo));
}

// Past the far reduction, and infinities and NaN: the C library's to answer (see elementary.h).
bool BeyondOurs(double x) {
  return !(std::fabs(x) < kFarReduction);
}
}  // namespace

double Sin(double x) {
  if (BeyondOurs(x)) return std::sin(x);
  const Reduced a = Reduce(x);
  const double v = (a.quadrant & 1) ? CosKernel(a.r) : SinKernel(a.r);
  return (a.quadrant & 2) ? -v : v;
}

double Cos(double x) {
  if (BeyondOurs(x)) return std::cos(x);
  const Reduced a = Reduce(x);
  const double v = (a.quadrant & 1) ? SinKernel(a.r) : CosKernel(a.r);
  return ((a.quadrant + 1) & 2) ? -v : v;
}

SineCosine SinCos(double x) {
  if (BeyondOurs(x)) return {std::sin(x), std::cos(x)};
  const Reduced a = Reduce(x);
  const double s = SinKernel(a.r);
  const double c = CosKernel(a.r);
  switch (a.quadrant) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

double Exp(double x) {
  return ExpOf(x, 0);
}

double Exp10(double x) {
  // Beyond this the result is infinite or zero, and the exact product's split would overflow.
  if (!(std::fabs(x) < 400)) return ExpOf(x * kLn10.hi, 0);
  const Wide t = ExactProduct(x, kLn10.hi);
  return ExpOf(t.hi, t.lo + x * kLn10.lo);
}

double Pow(double x, double y) {
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x < 0) {
    if (std::isinf(x) || std::isinf(y) || y != std::floor(y))
      return std::isinf(y) ? Pow(-x, y) : std::numeric_limits<double>::quiet_NaN();
    const double v = Pow(-x, y);
    return std::fmod(y, 2) != 0 ? -v : v;
  }
  if (x == 0) return y > 0 ? 0 : kInfinity;
  if (std::isinf(x)) return y > 0 ? kInfinity : 0;
  if (std::isinf(y)) return (x > 1) == (y > 0) ? kInfinity : 0;
  const Wide l = LogOf(x);
  const double estimate = l.hi * y;
  if (!(std::fabs(estimate) < 800)) return estimate > 0 ? kInfinity : 0;
  const Wide t = Times(l, y);
  return ExpOf(t.hi, t.lo);
}

Wide CosOfPiRatio(long long p, long long q) {
  // Into 0 .. pi/4 by the symmetries of the cosine, on the integers: pi p / q in 0 .. 2 pi, then
  // 0 .. pi (cos(2 pi - x) = cos x), then 0 .. pi/2 (cos(pi - x) = -cos x), then to a quarter turn
  // by cos(pi/2 - x) = sin x, doubling p and q to keep them whole.
  p %= 2 * q;
  if (p < 0) p += 2 * q;
  if (p > q) p = 2 * q - p;
  double sign = 1;
  if (2 * p > q) {
    p = q - p;
    sign = -1;
  }
  bool sine = false;
  if (4 * p > q) {
    p = q - 2 * p;
    q *= 2;
    sine = true;
  }
  const Wide x = Over(Times(kPi, static_cast<double>(p)), static_cast<double>(q));
  const Wide x2 = Times(x, x);
  Wide term = sine ? x : Wide{1, 0};
  Wide sum = term;
  for (int n = sine ? 2 : 1; n < 60; n += 2) {
    term = Over(Times(term, x2), -static_cast<double>(n) * (n + 1));
    sum = Plus(sum, term);
  }
  return {sign * sum.hi, sign * sum.lo};
}
