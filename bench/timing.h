// Medians of repeated runs, and the deviation of one curve from another.
#pragma once

#include <functional>
#include <vector>

struct Timing {
  double median;  // seconds
  int runs;
};

// Runs `prepare` (untimed) and `run` (timed) at least once and until `maxRuns` runs or about
// `budget` seconds of timed work, and returns the median.
Timing Median(const std::function<void()>& prepare, const std::function<void()>& run, int maxRuns,
              double budget);

// How long run() takes, in seconds.
double Seconds(const std::function<void()>& run);

// The median of a non-empty set of times.
double MedianOf(std::vector<double> times);

// max |a_i - b_i| / max |b_i|; 0 when both are all zero.
double DeviationFromPeak(const std::vector<double>& a, const std::vector<double>& b);
