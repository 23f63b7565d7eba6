// Unevaluated sums hi + lo carrying about twice the precision of a double, from plain double
// arithmetic (no fused multiply-add, no long double), so that every platform gives the same bits.
#pragma once

struct Wide {
  double hi;
  double lo;
};

constexpr Wide Normalised(double hi, double lo) {
  const double s = hi + lo;
  return {s, lo - (s - hi)};
}

constexpr Wide ExactSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a b exactly, by Dekker's splitting.
constexpr Wide ExactProduct(double a, double b) {
  auto split = [](double x) {
    const double c = 134217729.0 * x;  // 2^27 + 1
    const double hi = c - (c - x);
    return Wide{hi, x - hi};
  };
  const Wide as = split(a);
  const Wide bs = split(b);
  const double p = a * b;
  return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

constexpr Wide Plus(const Wide& x, const Wide& y) {
  const Wide s = ExactSum(x.hi, y.hi);
  return Normalised(s.hi, s.lo + (x.lo + y.lo));
}

constexpr Wide Times(const Wide& x, double y) {
  const Wide p = ExactProduct(x.hi, y);
  return Normalised(p.hi, p.lo + x.lo * y);
}

constexpr Wide Times(const Wide& x, const Wide& y) {
  const Wide p = ExactProduct(x.hi, y.hi);
  return Normalised(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

constexpr Wide Over(const Wide& x, double y) {
  const double q = x.hi / y;
  const Wide p = ExactProduct(q, y);
  return Normalised(q, ((x.hi - p.hi) - p.lo + x.lo) / y);
}

constexpr Wide Over(const Wide& x, const Wide& y) {
  const double q = x.hi / y.hi;
  const Wide r = Plus(x, Times(y, -q));
  return Normalised(q, r.hi / y.hi);
}
