/*
 * Spreads a task's indices over the calling thread and a shared pool of workers, which grows on
 * demand and is kept between calls. Run publishes a round under the mutex, helpers take its seats,
 * and all threads draw indices from one atomic counter. The call returns only when every helper
 * has finished.
 */
#include "sum_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {
int AvailableProcessors() {
  cpu_set_t set;
  // Counts the processors this process may run on: pinned to 2 of 8, it gets 2.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

class WorkerPool {
 public:
  ~WorkerPool() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
  }

  void Run(int count, int threads, const std::function<void(int)>& task) {
    // Held for the whole run, so a task must not start another pooled run: it would wait for
    // itself.
    const std::lock_guard<std::mutex> oneRunAtATime(m_runMutex);
    const int helpers = threads - 1;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      while (static_cast<int>(m_workers.size()) < helpers) {
        m_workers.emplace_back([this] { Serve(); });
      }
      m_task = &task;
      m_count = count;
      m_next = 0;
      // The pool may hold more workers than this run wants: with 7 workers and 4 threads, only 3
      // get a seat.
      m_openSeats = helpers;
      m_busy = helpers;
      ++m_round;
    }
    for (int i = 0; i < helpers; ++i) m_wake.notify_one();
    Work();
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits for helpers, not indices, because a late one still reads m_task and m_count.
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_task = nullptr;
  }

 private:
  void Serve() {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      // The round number stops a worker from taking two seats in one round.
      m_wake.wait(lock, [&] { return m_stopping || (m_round != seen && m_openSeats > 0); });
      if (m_stopping) return;
      seen = m_round;
      --m_openSeats;
      lock.unlock();
      Work();
      lock.lock();
      if (--m_busy == 0) m_done.notify_one();
    }
  }

  void Work() {
    // Each index is handed out once, in no fixed order across threads.
    for (int i = m_next++; i < m_count; i = m_next++) (*m_task)(i);
  }

  std::mutex m_runMutex;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<std::thread> m_workers;
  bool m_stopping = false;
  unsigned m_round = 0;
  int m_openSeats = 0;
  int m_busy = 0;
  const std::function<void(int)>* m_task = nullptr;
  int m_count = 0;
  std::atomic<int> m_next{0};
};

std::atomic<int> g_threads{0};
}  // namespace

void ParallelFor(int count, int threads, const std::function<void(int)>& task) {
  threads = std::min(threads, count);
  if (threads <= 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  static WorkerPool pool;
  pool.Run(count, threads, task);
}

int SumThreads() {
  static const int available = AvailableProcessors();
  // Read once, so the value tested is the value returned.
  const int set = g_threads;
  return set > 0 ? set : available;
}

void SetSumThreads(int threads) {
  g_threads = std::max(threads, 0);
}
