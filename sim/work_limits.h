// The most work one input may cause. The reverse element link can set a material depth far
// beyond its slider, and later changes of wavelength, bandwidth and refractive index multiply
// the counts derived from it; these limits hold every recomputation to about 100 ms and the
// whole state to a few hundred megabytes.
#pragma once

#include <string>

// 2^18: the material grid's transform stays at one size from the largest stated setting
// (184,615 samples) up to here.
constexpr int kMostMaterialSamples = 262144;
// The element count of the largest stated setting; beyond it the measurement's transform of
// four times as many points costs more than the sums.
constexpr int kMostCcdElements = 160000;

// The limits the last sampling of the grid had to apply.
struct LimitsReached {
  bool materialDepth = false;
  bool imagingDepth = false;
  bool ccdElements = false;
};

// The greatest depth, in microns, that at most kMostMaterialSamples steps of depthStep (m) cover.
double DeepestDepth(double depthStep);
// One line for the user naming each limit reached and the value held; "" when none was.
std::string LimitNote(const LimitsReached& reached, double materialDepth, double imagingDepth,
                      int ccdElements);
