// The program's one pseudo-random sequence: integers from 0 to 32767.
#pragma once

constexpr int kRandomMax = 32767;

// Sets the shared state; the same seed always gives the same sequence.
void SeedRandom(unsigned seed);
// The next value, 0 to kRandomMax.
int NextRandom();
// Skips the next `count` values.
void SkipRandom(long long count);
// The next `count` values into out, drawn in blocks over the thread pool, each block from the
// state the sequence reaches there: the values NextRandom gives one after another.
void DrawRandom(int count, int* out);
// The calendar time in whole seconds, low 32 bits: the measurement's default seed.
unsigned CalendarSeed();
