// The sums' worker pool: every index exactly once, on as many threads as asked, run after run.
#include "sim/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(SumThreads, EveryIndexRunsOnceOnAtMostTheThreadsAsked) {
  for (int threads : {1, 2, 5, 16}) {
    for (int count : {0, 1, 3, 100}) {
      for (int round = 0; round < 20; ++round) {
        std::vector<std::atomic<int>> runs(count);
        std::mutex mutex;
        std::set<std::thread::id> seen;
        ParallelFor(count, threads, [&](int i) {
          ++runs[i];
          const std::lock_guard<std::mutex> lock(mutex);
          seen.insert(std::this_thread::get_id());
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(runs[i], 1) << threads << " threads, " << i;
        EXPECT_LE(static_cast<int>(seen.size()), threads);
      }
    }
  }
}

TEST(SumThreads, CountIsSetAndRestored) {
  const int available = SumThreads();
  EXPECT_GE(available, 1);
  SetSumThreads(3);
  EXPECT_EQ(SumThreads(), 3);
  SetSumThreads(0);
  EXPECT_EQ(SumThreads(), available);
}

// FFTW's loops inside a task of the pool ask the pool again, and work made beside the pool asks
// for no threads: both run on their own thread, every index once.
TEST(SumThreads, ATaskOfThePoolOrAWorkAloneRunsItsLoopsItself) {
  std::vector<std::atomic<int>> runs(8 * 8);
  ParallelFor(8, 4, [&](int outer) {
    const std::thread::id self = std::this_thread::get_id();
    ParallelFor(8, 4, [&](int inner) {
      EXPECT_EQ(std::this_thread::get_id(), self);
      ++runs[8 * outer + inner];
    });
  });
  for (const std::atomic<int>& run : runs) EXPECT_EQ(run, 1);
  std::thread([] {
    {
      const OnThisThread alone;
      const std::thread::id self = std::this_thread::get_id();
      int count = 0;
      ParallelFor(100, 4, [&](int) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        ++count;
      });
      EXPECT_EQ(count, 100);
    }
    // Out of its scope the pool serves that thread again.
    std::set<std::thread::id> seen;
    std::mutex mutex;
    ParallelFor(64, 4, [&](int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const std::lock_guard<std::mutex> lock(mutex);
      seen.insert(std::this_thread::get_id());
    });
    EXPECT_GT(seen.size(), 1u);
  }).join();
}
