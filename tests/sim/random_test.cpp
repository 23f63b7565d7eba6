#include "sim/random.h"

#include <gtest/gtest.h>

TEST(Random, FollowsTheClassicRuntimeSequence) {
  SeedRandom(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
    EXPECT_EQ(NextRandom(), expected);
  }
  SeedRandom(0);
  EXPECT_EQ(NextRandom(), 38);
  EXPECT_EQ(NextRandom(), 7719);
}

TEST(Random, StaysInRangeAndRepeatsForTheSameSeed) {
  SeedRandom(12345);
  std::vector<int> first;
  for (int i = 0; i < 100000; ++i) {
    first.push_back(NextRandom());
    ASSERT_GE(first.back(), 0);
    ASSERT_LE(first.back(), kRandomMax);
  }
  SeedRandom(12345);
  for (int value : first) ASSERT_EQ(NextRandom(), value);
}
