// Compiled with -mavx512f: 8 doubles per register, 32 registers.
#include <immintrin.h>

#include "sim/engine/phase_kernel.h"

namespace {
// Both Fnma forms compute z - x y with a single rounding; the scalar one negates x, which is
// exact, so it agrees with the vector instruction bit for bit.
struct Avx512Ops {
  static constexpr bool kFused = true;
  static Vec<8> Fma(Vec<8> x, Vec<8> y, Vec<8> z) { return _mm512_fmadd_pd(x, y, z); }
  static Vec<8> Fnma(Vec<8> x, Vec<8> y, Vec<8> z) { return _mm512_fnmadd_pd(x, y, z); }
  static double Fma(double x, double y, double z) { return __builtin_fma(x, y, z); }
  static double Fnma(double x, double y, double z) { return __builtin_fma(-x, y, z); }
};
}  // namespace

extern const PhaseKernel kAvx512Kernel = MakeKernel<Avx512Ops, 8, 6>("AVX-512");
