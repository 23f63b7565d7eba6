#include "sim/random.h"

#include <cstdint>
#include <ctime>

namespace {
// The classic C runtime's linear congruential generator, kept here so every platform draws the
// same material.
std::uint32_t g_randomState = 1;
}  // namespace

void SeedRandom(unsigned seed) {
  g_randomState = seed;
}

int NextRandom() {
  g_randomState = g_randomState * 214013u + 2531011u;
  return static_cast<int>((g_randomState >> 16) & 0x7fffu);
}

unsigned CalendarSeed() {
  return static_cast<unsigned>(std::time(nullptr));
}
