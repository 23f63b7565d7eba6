// The simulation's pseudo-random sequence: integers from 0 to 32767.
#pragma once

#include <cstdint>

constexpr int kRandomMax = 32767;

// The classic C runtime's linear congruential generator. Each simulation owns one, so that what
// one draws never moves another's sequence.
class RandomGenerator {
 public:
  // Sets the state; the same seed always gives the same sequence.
  void SeedRandom(unsigned seed) { m_state = seed; }
  // The next value, 0 to kRandomMax.
  int NextRandom();
  // Skips the next `count` values.
  void SkipRandom(long long count);
  // The next `count` values into out, drawn in blocks over the thread pool, each block from the
  // state the sequence reaches there: the values NextRandom gives one after another.
  void DrawRandom(int count, int* out);

 private:
  std::uint32_t m_state = 1;
};

// The calendar time in whole seconds, low 32 bits: the measurement's default seed.
unsigned CalendarSeed();
