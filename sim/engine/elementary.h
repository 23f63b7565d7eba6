// The elementary functions the core computes with, our own: the same bits for the same argument
// on every platform and compiler (the C libraries' differ in the last bit now and then), within
// 1 ulp of the true value wherever the program uses them.
#pragma once

#include "sim/engine/wide.h"

// The sine's and cosine's domain. Arguments within kExactReduction are reduced by pi/2 held to
// 143 bits, so that the bits of the argument alone decide the result; up to kFarReduction every
// product of the reduction is taken exactly with pi/2 to 173 bits, still within 1 ulp. Beyond,
// where the quotient by pi/2 soon stops rounding to the nearest whole number, and for infinities
// and NaN, the C library's functions answer (and set errno). The program's phases stay below 1e7.
constexpr double kExactReduction = 0x1p23 * 1.5707963267948966;
constexpr double kFarReduction = 0x1p50;

// C linkage under their own names: the page's FFTW is compiled with sin and cos renamed to
// these, so that its twiddle factors are the core's (web/build-fftw.sh).
extern "C" double Sin(double x);
extern "C" double Cos(double x);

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
