#include "sim/engine/phase_kernels.h"

namespace {
std::vector<const PhaseKernel*> Runnable() {
  std::vector<const PhaseKernel*> kernels = {&kBaselineKernel};
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
    kernels.push_back(&kAvx2Kernel);
  if (__builtin_cpu_supports("avx512f")) kernels.push_back(&kAvx512Kernel);
#endif
  return kernels;
}
}  // namespace

const std::vector<const PhaseKernel*>& RunnablePhaseKernels() {
  static const std::vector<const PhaseKernel*> kernels = Runnable();
  return kernels;
}

const PhaseKernel& WidestPhaseKernel() {
  return *RunnablePhaseKernels().back();
}
