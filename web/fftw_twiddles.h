/* Included into every file of the page's FFTW (build-fftw.sh): FFTW takes its twiddle factors
   from cos and sin of angles in [0, pi/4] (kernel/trig.c), here rounded correctly from a
   double-double series. The C libraries round those last bits differently (musl's on the page,
   glibc's natively, which nearly always rounds correctly), so the page's transforms differed from
   the native tool's in a quarter of their values. Other arguments go to the C library. */
#ifndef TOMOVEIL_FFTW_TWIDDLES_H
#define TOMOVEIL_FFTW_TWIDDLES_H

#include <math.h>

/* The C library's, for the arguments past the twiddles' reach. */
static double (*const tv_library_cos)(double) = cos;
static double (*const tv_library_sin)(double) = sin;

typedef struct {
  double hi, lo;
} tv_wide;

static inline tv_wide tv_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const tv_wide r = {s, (a - (s - bb)) + (b - bb)};
  return r;
}

static inline tv_wide tv_normalised(double hi, double lo) {
  const double s = hi + lo;
  const tv_wide r = {s, lo - (s - hi)};
  return r;
}

/* a b exactly, by Dekker's splitting (WebAssembly has no fused multiply-add). */
static inline tv_wide tv_product(double a, double b) {
  const double split = 134217729.0; /* 2^27 + 1 */
  const double ta = split * a, ah = ta - (ta - a), al = a - ah;
  const double tb = split * b, bh = tb - (tb - b), bl = b - bh;
  const double p = a * b;
  const tv_wide r = {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
  return r;
}

/* sum_k c[k] t^k for t = x^2, |x| <= pi/4: the terms below 3e-8 in double, the others in
   double-double, for an error below 1e-23, a millionth of the last bit's half. */
static inline tv_wide tv_series(const double (*c)[2], int terms, double x) {
  const tv_wide t = tv_product(x, x);
  double tail = c[terms - 1][0];
  for (int k = terms - 2; k >= 5; --k) tail = tail * t.hi + c[k][0];
  tv_wide r = {tail, 0};
  for (int k = 4; k >= 0; --k) {
    const tv_wide p = tv_product(r.hi, t.hi);
    const tv_wide s = tv_sum(p.hi, c[k][0]);
    r = tv_normalised(s.hi, s.lo + ((p.lo + (r.hi * t.lo + r.lo * t.hi)) + c[k][1]));
  }
  return r;
}

/* (-1)^k / (2k)! and (-1)^k / (2k + 1)!, each as a double-double, as far as the first term below
   1e-23 at pi/4. */
static const double tv_cos_terms[12][2] = {
    {0x1p+0, 0},
    {-0x1p-1, 0},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {-0x1.6827863b97d97p-53, -0x1.eec01221a8b0bp-107},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {-0x1.0ce396db7f853p-70, 0x1.aebcdbd20331cp-124},
};
static const double tv_sin_terms[12][2] = {
    {0x1p+0, 0},
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {-0x1.2f49b46814157p-57, -0x1.2650f61dbdcb4p-112},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {-0x1.761b41316381ap-75, 0x1.3423c7d91404fp-130},
};

/* A little past pi/4, which the twiddles' angle reaches rounded. */
#define TV_TWIDDLE_REACH 0.7854

static inline double tv_twiddle_cos(double x) {
  if (!(fabs(x) <= TV_TWIDDLE_REACH)) return tv_library_cos(x);
  return tv_series(tv_cos_terms, 12, x).hi;
}

static inline double tv_twiddle_sin(double x) {
  if (!(fabs(x) <= TV_TWIDDLE_REACH)) return tv_library_sin(x);
  const tv_wide s = tv_series(tv_sin_terms, 12, x);
  const tv_wide p = tv_product(x, s.hi);
  return tv_normalised(p.hi, p.lo + x * s.lo).hi;
}

#define cos tv_twiddle_cos
#define sin tv_twiddle_sin

#endif
