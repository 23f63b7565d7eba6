// Compiled with -mavx2 -mfma: 4 doubles per register, 16 registers.
#include <immintrin.h>

#include "sim/engine/phase_kernel.h"

namespace {
// The scalar overloads also round once, as the vector instructions do, so a value computed singly
// matches one computed in a lane. Fnma is z - x y.
struct Avx2Ops {
  static constexpr bool kFused = true;
  static Vec<4> Fma(Vec<4> x, Vec<4> y, Vec<4> z) { return _mm256_fmadd_pd(x, y, z); }
  static Vec<4> Fnma(Vec<4> x, Vec<4> y, Vec<4> z) { return _mm256_fnmadd_pd(x, y, z); }
  static double Fma(double x, double y, double z) { return __builtin_fma(x, y, z); }
  static double Fnma(double x, double y, double z) { return __builtin_fma(-x, y, z); }
};
}  // namespace

extern const PhaseKernel kAvx2Kernel = MakeKernel<Avx2Ops, 4, 4>("AVX2");
