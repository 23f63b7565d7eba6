// The kernel every processor of the architecture runs: SSE2 on x86-64 (no fused multiply-add),
// NEON on arm64.
#include "sim/engine/phase_kernel.h"

#if defined(__aarch64__)
#include <arm_neon.h>

namespace {
struct NeonOps {
  static constexpr bool kFused = true;
  static Vec<2> Fma(Vec<2> x, Vec<2> y, Vec<2> z) { return vfmaq_f64(z, x, y); }
  static Vec<2> Fnma(Vec<2> x, Vec<2> y, Vec<2> z) { return vfmsq_f64(z, x, y); }
  static double Fma(double x, double y, double z) { return __builtin_fma(x, y, z); }
  static double Fnma(double x, double y, double z) { return __builtin_fma(-x, y, z); }
};
}  // namespace

extern const PhaseKernel kBaselineKernel = MakeKernel<NeonOps, 2, 4>("NEON");
#elif defined(__x86_64__)
extern const PhaseKernel kBaselineKernel = MakeKernel<UnfusedOps, 2, 4>("SSE2");
#else
extern const PhaseKernel kBaselineKernel = MakeKernel<UnfusedOps, 2, 4>("portable");
#endif
