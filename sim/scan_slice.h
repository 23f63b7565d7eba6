// One slice of the time-domain scan as the window runs it in its idle time: points until the
// slice's time is up, then the picture is shown again.
#pragma once

#include <chrono>

class Simulation;

constexpr std::chrono::milliseconds kScanSliceTime{50};

// Computes points of the armed scan until kScanSliceTime has passed (and then the spectrum of
// its last point).
void MeasureScanSlice(Simulation& sim);
