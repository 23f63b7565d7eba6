// The program's one pseudo-random sequence: integers from 0 to 32767.
#pragma once

constexpr int kRandomMax = 32767;

// Sets the shared state; the same seed always gives the same sequence.
void SeedRandom(unsigned seed);
// The next value, 0 to kRandomMax.
int NextRandom();
// The calendar time in whole seconds, low 32 bits: the measurement's default seed.
unsigned CalendarSeed();
