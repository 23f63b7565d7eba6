// The inner loops of the sums, written once over the vector width W (doubles per register) and
// the multiply-adds Ops of an instruction set, compiled once per instruction set by the
// phase_kernel_*.cpp files, each with its own flags. Every frequency lane runs the same
// operations in the same order at any width, so forms with the same Ops give the same bits.
#pragma once

// Nothing from the standard library but memcpy: an inline library function compiled here
// with wider instructions could be picked by the linker for the baseline code as well.
#include <cstring>

#include "sim/engine/phase_kernels.h"

// Internal linkage: each instruction set's file has its own copy, which the linker can never
// swap for another's.
namespace {

// Where the peak loop leaves its result, so that none of its work can be left out.
volatile double g_peakSink;

// W doubles in one register (an alias template alone would drop the attribute).
template <int W>
struct VecOf {
  typedef double Type __attribute__((vector_size(8 * W)));
};
template <int W>
using Vec = typename VecOf<W>::Type;

template <int W>
Vec<W> Load(const double* p) {
  Vec<W> v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <int W>
void Store(const Vec<W>& v, double* p) {
  std::memcpy(p, &v, sizeof v);
}

// C independent chains of W lanes: enough chains to hide the latency of one multiply-add
// step, few enough that accumulators and rotations stay in registers.
template <int W, int C>
struct Chains {
  Vec<W> re[C];
  Vec<W> im[C];

  void Load(const double* lanes) {
    for (int c = 0; c < C; ++c) {
      re[c] = ::Load<W>(lanes + c * W);
      im[c] = ::Load<W>(lanes + W * C + c * W);
    }
  }
  void Store(double* lanes) const {
    for (int c = 0; c < C; ++c) {
      ::Store<W>(re[c], lanes + c * W);
      ::Store<W>(im[c], lanes + W * C + c * W);
    }
  }
};

// acc = acc * u + b in every lane. Two multiply-adds per part: Ops::Fma(x, y, z) = x y + z and
// Ops::Fnma(x, y, z) = z - x y, fused or not as the instruction set has them.
template <typename Ops, int W, int C>
[[gnu::always_inline]] inline void MultiplyAdd(Chains<W, C>& acc, const Chains<W, C>& u,
                                               const Vec<W>& bRe, const Vec<W>& bIm, int c) {
  const Vec<W> accRe = Ops::Fma(acc.re[c], u.re[c], Ops::Fnma(acc.im[c], u.im[c], bRe));
  acc.im[c] = Ops::Fma(acc.re[c], u.im[c], Ops::Fma(acc.im[c], u.re[c], bIm));
  acc.re[c] = accRe;
}

// sum_{j=jLo..jHi} r_j u^(j - jLo) per lane, with big = u^kPhaseBlock: Horner's rule over the
// blocks, each block's polynomial itself by Horner's rule from its deepest term.
template <typename Ops, int W, int C>
void BlockedHorner(const double* r, int jLo, int jHi, const double* uLanes, const double* bigLanes,
                   double* sumLanes) {
  Chains<W, C> u;
  Chains<W, C> big;
  u.Load(uLanes);
  big.Load(bigLanes);
  Chains<W, C> outer{};
  for (int jb = jLo + (jHi - jLo) / kPhaseBlock * kPhaseBlock; jb >= jLo; jb -= kPhaseBlock) {
    const int je = jb + kPhaseBlock - 1 < jHi ? jb + kPhaseBlock - 1 : jHi;
    Chains<W, C> inner{};
    for (int j = je; j >= jb; --j) {
      const Vec<W> re = Vec<W>{} + r[2 * j];
      const Vec<W> im = Vec<W>{} + r[2 * j + 1];
#pragma GCC unroll 16
      for (int c = 0; c < C; ++c) MultiplyAdd<Ops>(inner, u, re, im, c);
    }
#pragma GCC unroll 16
    for (int c = 0; c < C; ++c) MultiplyAdd<Ops>(outer, big, inner.re[c], inner.im[c], c);
  }
  outer.Store(sumLanes);
}

// sum_{j<count} (aRe_j bRe_j - aIm_j bIm_j) in kDotPartials running sums, partial p taking the
// terms j = p mod kDotPartials, added up pairwise at the end: the same order at every width.
template <typename Ops, int W>
double RealDot(const double* aRe, const double* aIm, const double* bRe, const double* bIm,
               int count) {
  static_assert(kDotPartials % W == 0, "the partial sums fill whole vectors");
  constexpr int kVecs = kDotPartials / W;
  Vec<W> partial[kVecs] = {};
  int j = 0;
  for (; j + kDotPartials <= count; j += kDotPartials) {
#pragma GCC unroll 8
    for (int v = 0; v < kVecs; ++v) {
      const int i = j + v * W;
      partial[v] = Ops::Fma(Load<W>(aRe + i), Load<W>(bRe + i),
                            Ops::Fnma(Load<W>(aIm + i), Load<W>(bIm + i), partial[v]));
    }
  }
  double sums[kDotPartials];
  for (int v = 0; v < kVecs; ++v) Store<W>(partial[v], sums + v * W);
  for (int p = 0; j < count; ++j, ++p) {
    sums[p] = Ops::Fma(aRe[j], bRe[j], Ops::Fnma(aIm[j], bIm[j], sums[p]));
  }
  for (int width = kDotPartials / 2; width > 0; width /= 2) {
    for (int p = 0; p < width; ++p) sums[p] += sums[p + width];
  }
  return sums[0];
}

// Multiply-adds in each of W lanes, in chains that depend on nothing else: the processor's
// multiply-add peak at this width, which the benchmark times. Fused, rounds x kPeakChains of
// them; apart, each round multiplies in half the chains and adds in the other half, so that the
// two latencies do not add up. Returns the count per lane.
template <typename Ops, int W>
long MulAddPeak(long rounds) {
  Vec<W> x[kPeakChains];
  for (int c = 0; c < kPeakChains; ++c) x[c] = Vec<W>{} + (1 + 1e-3 * c);
  const Vec<W> m = Vec<W>{} + 0.9999999;
  const Vec<W> b = Vec<W>{} + 1e-7;
  for (long r = 0; r < rounds; ++r) {
#pragma GCC unroll 16
    for (int c = 0; c < kPeakChains; ++c) {
      if (Ops::kFused) {
        x[c] = Ops::Fma(x[c], m, b);
      } else {
        x[c] = c % 2 ? x[c] + b : x[c] * m;
      }
    }
  }
  double total = 0;
  for (int c = 0; c < kPeakChains; ++c) {
    for (int l = 0; l < W; ++l) total += x[c][l];
  }
  g_peakSink = total;
  return Ops::kFused ? rounds * kPeakChains : rounds * kPeakChains / 2;
}

// Places whose weights and sums are worked on side by side: each one's Horner steps and sum
// wait on the one before, so several places in flight keep the arithmetic units busy.
constexpr int kPlacesTogether = 4;

// The columns in V vectors of W, the last one overlapping the one before where W does not divide
// the columns; an overlapped column is computed twice the same way.
template <int W>
constexpr int ColumnVectors() {
  return (kHornerColumns + W - 1) / W;
}
template <int W>
constexpr int FirstColumn(int v) {
  return v * W + W > kHornerColumns ? kHornerColumns - W : v * W;
}

// WindowSums for G places at once. Never fused (the library is built with -ffp-contract=off),
// so the widths differ only in speed.
template <int W, int G, int S>
[[gnu::always_inline]] inline void WindowSumsOf(const double* table, const double* const* values,
                                                const GridPlace* places, int k,
                                                double* const* sums) {
  constexpr int V = ColumnVectors<W>();
  Vec<W> phi[G][V];
  Vec<W> y[G];
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
    y[g] = Vec<W>{} + places[k + g].y;
#pragma GCC unroll 9
    for (int v = 0; v < V; ++v) {
      phi[g][v] = Load<W>(table + (kHornerRows - 1) * kHornerColumns + FirstColumn<W>(v));
    }
  }
#pragma GCC unroll 16
  for (int p = kHornerRows - 2; p >= 0; --p) {
#pragma GCC unroll 9
    for (int v = 0; v < V; ++v) {
      const Vec<W> row = Load<W>(table + p * kHornerColumns + FirstColumn<W>(v));
#pragma GCC unroll 8
      for (int g = 0; g < G; ++g) phi[g][v] = phi[g][v] * y[g] + row;
    }
  }
  double weight[G][kHornerColumns];
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
#pragma GCC unroll 9
    for (int v = 0; v < V; ++v) Store<W>(phi[g][v], weight[g] + FirstColumn<W>(v));
  }
  // Real and imaginary parts side by side.
  Vec<2> sum[S][G];
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
#pragma GCC unroll 2
    for (int s = 0; s < S; ++s) sum[s][g] = Vec<2>{};
  }
#pragma GCC unroll 18
  for (int q = 0; q < kHornerColumns; ++q) {
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
      const Vec<2> w = Vec<2>{} + weight[g][q];
#pragma GCC unroll 2
      for (int s = 0; s < S; ++s) {
        sum[s][g] += w * Load<2>(values[s] + 2 * (places[k + g].start + q));
      }
    }
  }
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
#pragma GCC unroll 2
    for (int s = 0; s < S; ++s) Store<2>(sum[s][g], sums[s] + 2 * (k + g));
  }
}

template <int W, int S>
void WindowSumsOn(const double* table, const double* const* values, const GridPlace* places,
                  int count, double* const* sums) {
  int k = 0;
  for (; k + kPlacesTogether <= count; k += kPlacesTogether) {
    WindowSumsOf<W, kPlacesTogether, S>(table, values, places, k, sums);
  }
  for (; k < count; ++k) WindowSumsOf<W, 1, S>(table, values, places, k, sums);
}

template <int W>
void WindowSums(const double* table, const double* const* values, int grids,
                const GridPlace* places, int count, double* const* sums) {
  static_assert(kMostGrids == 2, "one form for each count of grids");
  if (grids == 2) return WindowSumsOn<W, 2>(table, values, places, count, sums);
  WindowSumsOn<W, 1>(table, values, places, count, sums);
}

// Multiply and add rounded apart, where the instruction set has no fused form.
struct UnfusedOps {
  static constexpr bool kFused = false;
  template <typename T>
  static T Fma(T x, T y, T z) {
    return x * y + z;
  }
  template <typename T>
  static T Fnma(T x, T y, T z) {
    return z - x * y;
  }
};

// The kernel of one instruction set: W doubles per register, C chains.
template <typename Ops, int W, int C>
constexpr PhaseKernel MakeKernel(const char* name) {
  return {name,
          W,
          W * C,
          Ops::kFused,
          BlockedHorner<Ops, W, C>,
          RealDot<Ops, W>,
          WindowSums<W>,
          MulAddPeak<Ops, W>};
}

}  // namespace
