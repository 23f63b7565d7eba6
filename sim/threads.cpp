#include "sim/threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// A WebAssembly build without threads cannot start a second one: everything runs on the caller's.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

int AvailableProcessors() {
  if (!kThreadsAvailable) return 1;
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

// Set on a thread while it runs tasks of the pool: a task that asks for threads itself (FFTW's
// loops inside a task) runs its work on its own thread, since the pool runs one call at a time.
thread_local bool t_inPool = false;

// Each worker sleeps on its own condition variable and is woken by a broadcast to it alone:
// exactly the workers a run needs wake up, and no signal can be lost between sleepers. A run
// ends when its tasks are done: a worker that had not woken by then is told to sleep on, so that
// a busy machine's slowest wake-up does not hold up every run.
class WorkerPool {
 public:
  ~WorkerPool() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    for (const std::unique_ptr<Worker>& worker : m_workers) worker->wake.notify_all();
    for (const std::unique_ptr<Worker>& worker : m_workers) worker->thread.join();
  }

  void Run(int count, int threads, const std::function<void(int)>& task) {
    const std::lock_guard<std::mutex> oneRunAtATime(m_runMutex);
    const int helpers = threads - 1;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      while (static_cast<int>(m_workers.size()) < helpers) {
        m_workers.push_back(std::make_unique<Worker>());
        Worker* worker = m_workers.back().get();
        worker->thread = std::thread([this, worker] { Serve(*worker); });
      }
      m_task = &task;
      m_count = count;
      m_next = 0;
      for (int i = 0; i < helpers; ++i) m_workers[i]->go = true;
    }
    for (int i = 0; i < helpers; ++i) m_workers[i]->wake.notify_all();
    t_inPool = true;
    Work();
    t_inPool = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (int i = 0; i < helpers; ++i) m_workers[i]->go = false;
    m_done.wait(lock, [this] { return m_working == 0; });
    m_task = nullptr;
  }

 private:
  struct Worker {
    std::condition_variable wake;
    bool go = false;
    std::thread thread;
  };

  void Serve(Worker& self) {
    t_inPool = true;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      self.wake.wait(lock, [&] { return m_stopping || self.go; });
      if (m_stopping) return;
      self.go = false;
      ++m_working;
      lock.unlock();
      Work();
      lock.lock();
      if (--m_working == 0) m_done.notify_all();
    }
  }

  void Work() {
    for (int i = m_next++; i < m_count; i = m_next++) (*m_task)(i);
  }

  std::mutex m_runMutex;
  std::mutex m_mutex;
  std::condition_variable m_done;
  std::vector<std::unique_ptr<Worker>> m_workers;
  bool m_stopping = false;
  int m_working = 0;  // workers that joined the run and are not through
  const std::function<void(int)>* m_task = nullptr;
  int m_count = 0;
  std::atomic<int> m_next{0};
};

std::atomic<int> g_threads{0};
}  // namespace

void ParallelFor(int count, int threads, const std::function<void(int)>& task) {
  threads = kThreadsAvailable && !t_inPool ? std::min(threads, count) : 1;
  if (threads <= 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  static WorkerPool pool;
  pool.Run(count, threads, task);
}

void ForEachBlock(int count, int block, const std::function<void(int, int)>& task) {
  const int blocks = (count + block - 1) / block;
  ParallelFor(blocks, SumThreads(),
              [&](int b) { task(b * block, std::min(count, (b + 1) * block)); });
}

OnThisThread::OnThisThread() : m_was(t_inPool) {
  t_inPool = true;
}

OnThisThread::~OnThisThread() {
  t_inPool = m_was;
}

int SumThreads() {
  static const int available = AvailableProcessors();
  const int set = g_threads;
  return set > 0 ? set : available;
}

void SetSumThreads(int threads) {
  g_threads = std::max(threads, 0);
}
