// The core's own elementary functions against the C library's, on the arguments the program's
// hot loops give them: nanoseconds per call (median of repeated passes) and the ratio.
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/machine.h"
#include "bench/timing.h"
#include "sim/engine/elementary.h"

namespace {
constexpr int kCount = 1 << 16;

// The top 53 bits of each draw, scaled by 2^-53, give a fraction from 0 to just under 1; over -40
// .. 0 a fraction of 0.25 becomes -30. The engine's sequence is fixed by the C++ standard, so a
// seed yields the same arguments on each run.
std::vector<double> Uniform(double lo, double hi, unsigned seed) {
  std::mt19937_64 engine(seed);
  std::vector<double> x(kCount);
  for (double& v : x) v = lo + (hi - lo) * (static_cast<double>(engine() >> 11) * 0x1p-53);
  return x;
}

// Nanoseconds per call of f over x, the results summed so that no call is left out.
double NanosecondsPerCall(const std::vector<double>& x, double (*f)(double)) {
  // Writing the sum to a volatile makes it an observable result, so the compiler cannot drop the
  // loop.
  volatile double sink = 0;
  const Timing t = Median([] {},
                          [&] {
                            double sum = 0;
                            for (double v : x) sum += f(v);
                            sink = sink + sum;
                          },
                          200, 0.3);
  // The median is in seconds per pass: 0.00065536 s over 65536 arguments is 10 ns per call.
  return t.median / x.size() * 1e9;
}

// Both functions are called through plain pointers, so they carry the same cost of call, loop and
// addition. That shared cost draws the ratio towards 1.
struct Row {
  const char* name;
  std::vector<double> x;
  double (*ours)(double);
  double (*library)(double);
};
}  // namespace

int main() {
  PrintMachine();
  const std::vector<double> turn = Uniform(0, 6.283185307179586, 1);
  const std::vector<double> phases = Uniform(-2e6, 2e6, 2);
  const std::vector<double> gauss = Uniform(-40, 0, 3);
  const std::vector<double> decibels = Uniform(-10, 0, 4);
  // Bases this close to 1 keep the power in an ordinary range: 0.999^4096 is about 0.017.
  const std::vector<double> gains = Uniform(0.999, 1, 5);
  // In the sin+cos rows one call yields both values, so the library's side makes two calls for
  // each one counted.
  const Row rows[] = {
      {"sin+cos, a turn (material)", turn,
       [](double v) {
         const SineCosine e = SinCos(v);
         return e.sin + e.cos;
       },
       [](double v) { return std::sin(v) + std::cos(v); }},
      {"sin+cos, phases to 2e6 (plans, lanes)", phases,
       [](double v) {
         const SineCosine e = SinCos(v);
         return e.sin + e.cos;
       },
       [](double v) { return std::sin(v) + std::cos(v); }},
      {"cos, a turn (Hann window)", turn, Cos, [](double v) { return std::cos(v); }},
      {"exp, -40 .. 0 (pulse spectrum)", gauss, Exp, [](double v) { return std::exp(v); }},
      {"10^x, -10 .. 0 (gains)", decibels, Exp10, [](double v) { return std::pow(10.0, v); }},
      {"a^4096, a near 1 (weights)", gains, [](double v) { return Pow(v, 4096); },
       [](double v) { return std::pow(v, 4096.0); }},
  };
  std::printf("\nns per call, median of repeated passes over %d arguments\n", kCount);
  std::printf("%-40s %9s %9s %7s\n", "function, arguments", "ours", "C library", "ratio");
  for (const Row& row : rows) {
    const double ours = NanosecondsPerCall(row.x, row.ours);
    const double library = NanosecondsPerCall(row.x, row.library);
    // A ratio below 1 means the core's own function took less time.
    std::printf("%-40s %9.2f %9.2f %7.2f\n", row.name, ours, library, ours / library);
  }
  return 0;
}
