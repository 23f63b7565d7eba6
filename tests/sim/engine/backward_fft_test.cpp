// The engine's FFTW plans: a long length planned for FFTW's jobs on the pool computes the same
// values on any number of threads, and the transform a plan for one thread computes, to rounding.
#include "sim/engine/backward_fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sim/threads.h"

namespace {

std::vector<double> Transformed(BackwardFft& fft) {
  std::mt19937 generator(fft.Length());
  std::uniform_real_distribution<double> uniform(-1, 1);
  for (int i = 0; i < fft.Length(); ++i) {
    fft.Data()[i][0] = uniform(generator);
    fft.Data()[i][1] = 0;
  }
  fft.Execute();
  return std::vector<double>(&fft.Data()[0][0], &fft.Data()[fft.Length()][0]);
}

TEST(BackwardFft, LongLengthsGiveTheSameValuesOnAnyNumberOfThreads) {
  // A power of two (the grid's), the span drag's smooth 2^10 5^4, and one short enough for a
  // plan of one thread.
  for (int length : {1 << 19, 640000, 1 << 15}) {
    BackwardFft fft(length);
    SetSumThreads(1);
    const std::vector<double> one = Transformed(fft);
    for (int threads : {2, 3, 7}) {
      SetSumThreads(threads);
      EXPECT_EQ(Transformed(fft), one) << length << " on " << threads << " threads";
    }
    SetSumThreads(0);
    // Against FFTW's plan for one thread, made here on a buffer of our own.
    fftw_complex* in = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * length));
    fftw_plan plan;
    {
      const std::lock_guard<std::mutex> lock(FftwPlannerLock());
      plan = fftw_plan_dft_1d(length, in, in, FFTW_BACKWARD, FFTW_ESTIMATE);
    }
    std::mt19937 generator(length);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (int i = 0; i < length; ++i) {
      in[i][0] = uniform(generator);
      in[i][1] = 0;
    }
    fftw_execute(plan);
    double worst = 0;
    for (int i = 0; i < 2 * length; ++i) worst = std::max(worst, std::abs((&in[0][0])[i] - one[i]));
    EXPECT_LT(worst, 1e-12 * std::sqrt(length)) << length;
    DestroyFft(plan);
    fftw_free(in);
  }
}

}  // namespace
