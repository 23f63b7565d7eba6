/*
 * Times callables on a monotonic clock and reduces repeated runs to a median, which a few slow
 * outliers barely move; a separate helper compares two curves.
 */
#include "bench/timing.h"

#include <algorithm>
#include <chrono>
#include <cmath>

Timing Median(const std::function<void()>& prepare, const std::function<void()>& run, int maxRuns,
              double budget) {
  std::vector<double> times;
  double total = 0;
  // Limits are tested after each run, so a zero budget still yields one sample.
  do {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    times.push_back(elapsed.count());
    total += elapsed.count();
  } while (static_cast<int>(times.size()) < maxRuns && total < budget);
  return {MedianOf(times), static_cast<int>(times.size())};
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  // An even count takes the upper middle: four times give index 2, the third smallest.
  return times[times.size() / 2];
}

double DeviationFromPeak(const std::vector<double>& a, const std::vector<double>& b) {
  double peak = 0;
  double deviation = 0;
  // `a` needs at least as many elements as `b`.
  for (size_t i = 0; i < b.size(); ++i) {
    peak = std::max(peak, std::fabs(b[i]));
    deviation = std::max(deviation, std::fabs(a[i] - b[i]));
  }
  // An all-zero `b` gives the absolute deviation, avoiding division by zero.
  return peak == 0 ? deviation : deviation / peak;
}
