// The threads the sums, the scenes and the page spread their work over: a small pool of our own
// whose idle workers sleep on a condition variable, so a program at rest uses no processor time.
#pragma once

#include <functional>

// Runs task(i) once for every i in 0 .. count - 1 on up to `threads` threads, the caller's among
// them, handing out indices as threads come free; returns when all are done.
void ParallelFor(int count, int threads, const std::function<void(int)>& task);

// Runs task(begin, end) over 0 .. count - 1 cut into blocks of `block` indices, one thread per
// block up to SumThreads(): for work done index by index, whose result is the same however the
// blocks are shared out.
void ForEachBlock(int count, int block, const std::function<void(int, int)>& task);

// While one lives, every ParallelFor on its thread runs there alone: for work done beside the
// pool's, on a thread of its own, with the values it would have on the pool.
class OnThisThread {
 public:
  OnThisThread();
  ~OnThisThread();
  OnThisThread(const OnThisThread&) = delete;
  OnThisThread& operator=(const OnThisThread&) = delete;

 private:
  bool m_was;
};

// The threads the sums may use: the processors this process may run on, unless set.
int SumThreads();
// Sets that number; 0 goes back to the processors available.
void SetSumThreads(int threads);
