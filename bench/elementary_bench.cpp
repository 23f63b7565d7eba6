// The core's own elementary functions against the C library's, on the arguments the program's
// hot loops give them: nanoseconds per call (median of repeated passes) and the ratio. The C
// library's side calls the C library itself (the core defines none of its names), in each of the
// variants glibc chooses between by processor: on x86-64 the table is timed with its fused
// multiply-add variants where the processor has them, then again, the benchmark started anew
// with those masked, with its SSE2 ones. The core's functions have one form everywhere.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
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

// glibc picks its sin, cos, exp and pow once per process: the fused multiply-add variants on a
// processor with AVX2 and FMA, unless GLIBC_TUNABLES masks those, else the SSE2 ones.
constexpr char kMaskFma[] = "glibc.cpu.hwcaps=-AVX2,-FMA";

bool FmaMasked() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables && std::strstr(tunables, kMaskFma);
}

const char* LibraryVariant() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && !FmaMasked())
    return "fused multiply-add variants";
  return "SSE2 variants";
#else
  return "its one variant";
#endif
}

// Starts the benchmark again with glibc's fused multiply-add variants masked, where they ran.
void RunAgainWithoutFma(char** argv) {
#if defined(__x86_64__)
  if (FmaMasked() || !(__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))) return;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  const std::string masked =
      tunables && *tunables ? std::string(tunables) + ":" + kMaskFma : std::string(kMaskFma);
  setenv("GLIBC_TUNABLES", masked.c_str(), 1);
  std::fflush(stdout);
  execv("/proc/self/exe", argv);
  std::perror("elementary_bench: starting again without FMA");
#else
  (void)argv;
#endif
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

int main(int, char** argv) {
  if (!FmaMasked()) PrintMachine();
  const std::vector<double> turn = Uniform(0, 6.283185307179586, 1);
  const std::vector<double> phases = Uniform(-2e6, 2e6, 2);
  const std::vector<double> gauss = Uniform(-40, 0, 3);
  const std::vector<double> decibels = Uniform(-10, 0, 4);
  const std::vector<double> gains = Uniform(0.999, 1, 5);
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
  std::printf("\nns per call, median of repeated passes over %d arguments; C library: %s\n", kCount,
              LibraryVariant());
  std::printf("%-40s %9s %9s %7s\n", "function, arguments", "ours", "C library", "ratio");
  for (const Row& row : rows) {
    const double ours = NanosecondsPerCall(row.x, row.ours);
    const double library = NanosecondsPerCall(row.x, row.library);
    std::printf("%-40s %9.2f %9.2f %7.2f\n", row.name, ours, library, ours / library);
  }
  RunAgainWithoutFma(argv);
  return 0;
}
