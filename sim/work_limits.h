// The most work one input may cause. The reverse element link can set a material depth far
// beyond its slider, and later changes of wavelength, bandwidth and refractive index multiply
// the counts derived from it; these limits hold every recomputation to about 100 ms and the
// whole state to a few hundred megabytes.
#pragma once

#include <string>

#include "sim/engine/semicircle_kernel.h"
#include "sim/translatable.h"

// 2^18 / 1.4 = 187,245: the most samples whose sums the transform carries on a grid of 2^18
// points. Settings such as 184,615 samples (2000 elements at a 10 THz span) fit; the next grid
// size would add about 20 ms to every step.
constexpr int kMostMaterialSamples = static_cast<int>((1 << 18) / SemicircleKernel::kOversampling);
// What 2000 elements at a 10 THz span become at 800 THz. Beyond it the measurement's transform
// of four times as many points, at lengths with a large prime factor, takes most of a step.
constexpr int kMostCcdElements = 160000;

// The limits the last sampling of the grid had to apply.
struct LimitsReached {
  bool materialDepth = false;
  bool imagingDepth = false;
  bool ccdElements = false;
  // The pulse's angular band, which the model holds to its centre frequency over 2.1.
  bool bandwidth = false;
};

// The greatest depth, in microns, that at most kMostMaterialSamples steps of depthStep (m) cover.
double DeepestDepth(double depthStep);
// One line for the user naming each limit reached and the value held; "" when none was. In
// English, as files keep it, or in a front end's language through `translate`.
std::string LimitNote(const LimitsReached& reached, double materialDepth, double imagingDepth,
                      int ccdElements, double bandwidth, Translator translate = nullptr);
