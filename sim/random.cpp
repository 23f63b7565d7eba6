#include "sim/random.h"

#include <ctime>

#include "sim/threads.h"

namespace {
// Kept here so every platform draws the same material.
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;
// Values one thread should draw before another is worth waking.
constexpr int kDrawsPerBlock = 16384;

int Draw(std::uint32_t& state) {
  state = state * kMultiplier + kIncrement;
  return static_cast<int>((state >> 16) & 0x7fffu);
}

// The state `count` steps on from `state`: a step is the map s -> m s + c, and count steps of it
// are m^count s + c (m^(count-1) + ... + 1), found by squaring the map.
std::uint32_t StateAfter(std::uint32_t state, long long count) {
  std::uint32_t m = kMultiplier;
  std::uint32_t c = kIncrement;
  for (; count > 0; count >>= 1) {
    if (count & 1) state = state * m + c;
    c = c * m + c;
    m = m * m;
  }
  return state;
}
}  // namespace

int RandomGenerator::NextRandom() {
  return Draw(m_state);
}

void RandomGenerator::SkipRandom(long long count) {
  m_state = StateAfter(m_state, count);
}

void RandomGenerator::DrawRandom(int count, int* out) {
  const std::uint32_t start = m_state;
  ForEachBlock(count, kDrawsPerBlock, [&](int i0, int i1) {
    std::uint32_t state = StateAfter(start, i0);
    for (int i = i0; i < i1; ++i) out[i] = Draw(state);
  });
  m_state = StateAfter(start, count);
}

unsigned CalendarSeed() {
  return static_cast<unsigned>(std::time(nullptr));
}
