#include "sim/signal_processing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sim/engine/elementary.h"
#include "sim/threads.h"

namespace {
// Points worth a thread of their own: some 50 microseconds of work.
constexpr int kPointsPerBlock = 4096;
}  // namespace

std::vector<double> HannWindow(int n) {
  std::vector<double> w(n);
  FillHannWindow(w);
  return w;
}

void FillHannWindow(std::vector<double>& w) {
  const int n = static_cast<int>(w.size());
  ForEachBlock(n / 2, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      w[i] = (1 - Cos((i + 1) * 6.283185307179586 / (n + 1))) * 0.5;
      w[n - 1 - i] = w[i];
    }
  });
  if (n % 2 == 1) w[(n - 1) / 2] = 1;
}

double EvenGridFrequency(int i, int length, double centre, double step) {
  return centre + (i - (length - 1) * 0.5) * (step / 4);
}

std::vector<double> ResampleToEvenGrid(const std::vector<double>& signal,
                                       const std::vector<double>& omega, double centre,
                                       double step) {
  std::vector<double> x;
  ResampleToEvenGrid(signal, omega, centre, step, x);
  return x;
}

void ResampleToEvenGrid(const std::vector<double>& signal, const std::vector<double>& omega,
                        double centre, double step, std::vector<double>& x) {
  const int n = static_cast<int>(signal.size());
  const int length = 4 * n;
  // The running element index only moves forward, even on a non-increasing axis. The grid rises,
  // so where it stands at a point is the first element from 0 on that the point does not pass,
  // whatever points came before: one pass over the blocks' first points finds where each block
  // starts, and the blocks then run on their own.
  const auto advance = [&](int& s, double g) {
    while (s < n - 1 && g > omega[s]) ++s;
  };
  const int inner = length - 2;  // points 1 .. length - 2; the two ends copy the end elements
  const int blocks = (inner + kPointsPerBlock - 1) / kPointsPerBlock;
  std::vector<int> blockStart(blocks + 1);
  int s = 0;
  for (int b = 0; b <= blocks; ++b) {
    advance(s,
            EvenGridFrequency(1 + std::min(b * kPointsPerBlock, inner - 1), length, centre, step));
    blockStart[b] = s;
  }
  x.resize(length);
  x[0] = signal[0];
  x[length - 1] = signal[blockStart[blocks]];
  ForEachBlock(inner, kPointsPerBlock, [&](int b0, int b1) {
    int s = blockStart[b0 / kPointsPerBlock];
    for (int i = b0 + 1; i < b1 + 1; ++i) {
      const double g = EvenGridFrequency(i, length, centre, step);
      advance(s, g);
      const int upper = s == 0 ? 1 : s;
      const double t = (g - omega[upper - 1]) / (omega[upper] - omega[upper - 1]);
      x[i] = (1 - t) * signal[upper - 1] + t * signal[upper];
    }
  });
}

std::vector<double> SmoothScan(const std::vector<double>& curve) {
  const int k = static_cast<int>(curve.size());
  constexpr double kPi = 3.141592653589793;
  double weights[5];
  double total = 0;
  for (int q = 0; q < 5; ++q) total += weights[q] = Sin((q + 1) * kPi / 6);
  for (double& w : weights) w /= total;
  // Mirrored about point 0 without repeating it, about the last point repeating it; the clamp
  // only matters for curves shorter than the window's reach.
  auto index = [k](int p) {
    const int a = std::abs(p);
    return std::clamp(a < k ? a : 2 * k - a - 1, 0, k - 1);
  };
  std::vector<double> smoothed(k);
  for (int i = 0; i < k; ++i) {
    double sum = 0;
    for (int q = 0; q < 5; ++q) sum += weights[q] * curve[index(i + q - 2)];
    smoothed[i] = sum;
  }
  return smoothed;
}

double CorrectAttenuation(double value, double divisor) {
  const double corrected = value / divisor;
  if (std::isfinite(corrected)) return corrected;
  return value == 0 ? 0 : std::numeric_limits<double>::max();
}
