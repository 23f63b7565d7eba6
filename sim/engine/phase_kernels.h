// The compiled forms of the sums' inner loops, one per instruction set, and the choice among
// them at run time: the widest the processor runs, unless a benchmark or test forces another.
#pragma once

#include <vector>

// Terms per inner Horner block. The sum is a polynomial in u^kPhaseBlock of block polynomials
// in u, so rounding grows with kPhaseBlock + (count / kPhaseBlock) instead of with the count.
constexpr int kPhaseBlock = 512;
// Running sums of the scan kernel's dot product: a multiple of every vector width.
constexpr int kDotPartials = 8;
// The table WindowSums evaluates: the points under the transform's window, and the
// coefficients of each point's polynomial.
constexpr int kHornerColumns = 18;
constexpr int kHornerRows = 15;

// The grids whose sums windowSums makes from one set of weights.
constexpr int kMostGrids = 2;

// A frequency's place on the transform's grid: the first of the kHornerColumns points its window
// covers, and the fraction y = 2 f - 1 of the way its phase lies past the point under it.
struct GridPlace {
  long long start;
  double y;
};
// Independent chains of the multiply-add peak loop: enough to cover the latency of a
// multiply-add on two or three ports, few enough for 16 registers.
constexpr int kPeakChains = 12;

struct PhaseKernel {
  const char* name;
  int width;  // doubles per vector register
  int lanes;  // frequencies summed side by side
  // Multiply-adds rounded once; kernels that agree on this give the same bits.
  bool fused;
  // Per lane, sum_{j=jLo..jHi} r_j u^(j - jLo) with big = u^kPhaseBlock; u, big and the sums are
  // `lanes` real parts followed by `lanes` imaginary parts.
  void (*blockedHorner)(const double* r, int jLo, int jHi, const double* u, const double* big,
                        double* sum);
  // sum_{j<count} (aRe_j bRe_j - aIm_j bIm_j).
  double (*realDot)(const double* aRe, const double* aIm, const double* bRe, const double* bIm,
                    int count);
  // For each of `count` places, the window's weights phi_q = sum_p table[p][q] y^p over
  // kHornerRows rows by Horner's rule, then on each of `grids` (up to kMostGrids) grids the
  // complex sum over q of phi_q times the grid value values[g][start + q] (interleaved), from
  // q = 0 on, into sums[g]; multiplying and adding apart in every form, so all forms give the
  // same bits, one grid at a time or several.
  void (*windowSums)(const double* table, const double* const* values, int grids,
                     const GridPlace* places, int count, double* const* sums);
  // For the benchmark: multiply-adds at the width's peak, as the kernel does them (fused or
  // apart), for a time that grows with rounds; returns how many ran in each lane.
  long (*mulAddPeak)(long rounds);
};

// The kernels this processor can run, narrowest first.
const std::vector<const PhaseKernel*>& RunnablePhaseKernels();
// The widest of them, which the program runs.
const PhaseKernel& WidestPhaseKernel();

// Defined in phase_kernel_*.cpp, each compiled for its instruction set.
extern const PhaseKernel kBaselineKernel;
#if defined(__x86_64__)
extern const PhaseKernel kAvx2Kernel;
extern const PhaseKernel kAvx512Kernel;
#endif
