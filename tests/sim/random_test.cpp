#include "sim/random.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sim/threads.h"

TEST(Random, FollowsTheClassicRuntimeSequence) {
  RandomGenerator random;
  random.SeedRandom(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
    EXPECT_EQ(random.NextRandom(), expected);
  }
  random.SeedRandom(0);
  EXPECT_EQ(random.NextRandom(), 38);
  EXPECT_EQ(random.NextRandom(), 7719);
}

// Two generators drawn in turn each give their own sequence.
TEST(Random, StaysInRangeAndRepeatsForTheSameSeed) {
  RandomGenerator random;
  RandomGenerator other;
  random.SeedRandom(12345);
  other.SeedRandom(12345);
  std::vector<int> first;
  for (int i = 0; i < 100000; ++i) {
    first.push_back(random.NextRandom());
    ASSERT_GE(first.back(), 0);
    ASSERT_LE(first.back(), kRandomMax);
    ASSERT_EQ(other.NextRandom(), first.back());
  }
  random.SeedRandom(12345);
  for (int value : first) ASSERT_EQ(random.NextRandom(), value);
}

// Skipped and block-drawn values, on any thread count and across block edges, are the sequence
// drawn one by one, and the generator goes on from where that would leave it.
TEST(Random, SkipsAndDrawsInBlocksAsOneByOne) {
  for (const int threads : {1, 2, 7}) {
    SetSumThreads(threads);
    for (const auto& [skip, count] : std::vector<std::pair<long long, int>>{
             {0, 0}, {0, 1}, {3, 16383}, {1, 16385}, {100000, 50001}}) {
      RandomGenerator random;
      random.SeedRandom(77);
      for (long long i = 0; i < skip; ++i) random.NextRandom();
      std::vector<int> expected(count + 1);
      for (int& value : expected) value = random.NextRandom();
      random.SeedRandom(77);
      random.SkipRandom(skip);
      std::vector<int> drawn(count);
      random.DrawRandom(count, drawn.data());
      drawn.push_back(random.NextRandom());
      EXPECT_EQ(drawn, expected) << threads << " threads, " << skip << " skipped, " << count;
    }
  }
  SetSumThreads(0);
}
