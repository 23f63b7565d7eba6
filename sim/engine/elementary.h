// The elementary functions the core computes with, our own: the same bits for the same argument
// on every platform and compiler (the C libraries' differ in the last bit now and then), within
// 1 ulp of the true value wherever the program uses them.
#pragma once

#include "sim/engine/wide.h"

// Arguments within kExactReduction are reduced by pi/2 held to 143 bits, so that the bits of
// the argument alone decide the result; beyond, the reduction's error grows as |x| 2^-106.
constexpr double kExactReduction = 0x1p23 * 1.5707963267948966;

double Sin(double x);
double Cos(double x);

struct SineCosine {
  double sin;
  double cos;
};
// Both at once, from one argument reduction.
SineCosine SinCos(double x);

double Exp(double x);
double Exp10(double x);
// x^y for x > 0 through a double-double logarithm; the C rules for zeros, infinities and
// negative bases with whole exponents.
double Pow(double x, double y);

// cos(pi p / q) in double-double, the argument reduced exactly on the integers p and q > 0.
Wide CosOfPiRatio(long long p, long long q);
