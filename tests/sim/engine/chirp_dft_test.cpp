// The chirp form of the measurement's transform against the DFT summed term by term in long
// double, the rule that chooses it, and its independence of the thread count.
#include "sim/engine/chirp_dft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sim/threads.h"

namespace {

std::vector<double> WindowedNoise(int length) {
  std::mt19937 generator(length);
  std::uniform_real_distribution<double> uniform(-1, 1);
  std::vector<double> y(length);
  for (int i = 0; i < length; ++i) {
    y[i] = uniform(generator) * (1 - std::cos((i + 1) * 6.283185307179586 / (length + 1))) / 2;
  }
  return y;
}

std::vector<double> Chirped(const std::vector<double>& y, int count) {
  ChirpDft chirp(static_cast<int>(y.size()), count);
  std::copy(y.begin(), y.end(), chirp.Input());
  const double* out = chirp.Execute();
  return std::vector<double>(out, out + 2 * count);
}

TEST(ChirpDft, MatchesTheLiteralDftWithinAFewUnitsOfTheLastPlace) {
  struct Case {
    int length;
    int count;
  };
  // Odd lengths (no halving), tiny ones, the defaults' 4 x 296, a length with the factor 23^2,
  // twice a prime with all of its half wanted (the halved transform whole), and long ones whose
  // convolution's plans spread over threads: 2^3 3^5 131 and a span drag's 2^7 5^2 193.
  const Case cases[] = {{37, 37},      {3, 2},           {2, 1},          {1184, 149},
                        {38088, 4762}, {2 * 7919, 7919}, {254664, 31833}, {617600, 77200}};
  for (const Case& c : cases) {
    const std::vector<double> y = WindowedNoise(c.length);
    const std::vector<double> x = Chirped(y, c.count);
    const int stride = c.count > 500 ? c.count / 23 : 1;
    double peak = 0;
    double worst = 0;
    for (int m = 0; m < c.count;
         m = m + stride < c.count || m == c.count - 1 ? m + stride : c.count - 1) {
      long double re = 0;
      long double im = 0;
      for (int i = 0; i < c.length; ++i) {
        const long long turns = static_cast<long long>(m) * i % c.length;
        const long double angle = 6.283185307179586476925286766559L * turns / c.length;
        re += y[i] * std::cos(angle);
        im += y[i] * std::sin(angle);
      }
      peak = std::max(peak, static_cast<double>(std::hypot(re, im)));
      worst = std::max(worst, static_cast<double>(std::hypot(x[2 * m] - re, x[2 * m + 1] - im)));
    }
    EXPECT_LT(worst, 1e-13 * peak) << "length " << c.length;
  }
}

TEST(ChirpDft, TakesOnlyLongLengthsThatFftwWouldPlanSlowly) {
  struct Case {
    int length;
    bool chirp;
  };
  const Case cases[] = {
      {1184, false},      // short: FFTW plans it at once
      {38088, true},      // 2^3 3^2 23^2
      {38016, false},     // 2^7 3^3 11: one 11 is fast
      {37856, true},      // 2^5 7 13^2: a second 13 is not
      {37800, false},     // 2^3 3^3 5^2 7
      {4 * 65537, true},  // long, with a large prime
      {614400, false},    // 2^13 3 5^2
      {1 << 14, false},   // a power of two
      {2 * 8209, true},   // twice a prime, just past the shortest
  };
  for (const Case& c : cases) EXPECT_EQ(ChirpPays(c.length), c.chirp) << c.length;
}

// A length whose convolution's plans spread over threads; later calls use the filter as kept.
TEST(ChirpDft, SameValuesWhateverTheThreadCountAndOnEveryCall) {
  const std::vector<double> y = WindowedNoise(254664);
  const int count = 31833;
  SetSumThreads(1);
  const std::vector<double> one = Chirped(y, count);
  for (int threads : {2, 3, 7}) {
    SetSumThreads(threads);
    ChirpDft chirp(static_cast<int>(y.size()), count);
    for (int call = 0; call < 2; ++call) {
      std::copy(y.begin(), y.end(), chirp.Input());
      const double* out = chirp.Execute();
      EXPECT_EQ(std::vector<double>(out, out + 2 * count), one)
          << threads << " threads, call " << call;
    }
  }
  SetSumThreads(0);
}

}  // namespace
