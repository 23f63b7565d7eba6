#include "sim/link_rules.h"

#include <cmath>

namespace {
constexpr double kTwoPiTera = 6283185307179.586;  // rad/s per THz
constexpr int kFewestElements = 2;
}  // namespace

double LinkedCcdSpan(double angularBandwidth) {
  return angularBandwidth * 2.5 / kTwoPiTera;
}

int LinkedCcdElements(double spanTHz, double depthMicrons, double lightSpeed) {
  // Halving before the floor and doubling after makes the count even: 1001.0 gives 500.5, then
  // 500, then 1000.
  const int elements =
      2 * static_cast<int>(std::floor(spanTHz * 2 * 1e6 * depthMicrons / lightSpeed * 0.5));
  return elements < kFewestElements ? kFewestElements : elements;
}

double LinkedMaterialDepth(int elements, double spanTHz, double refractiveIndex) {
  return (elements * 3e8) / (spanTHz * 2 * 1e6 * refractiveIndex);
}

int RoundToSlider(double value) {
  return static_cast<int>(std::floor(value + 0.5));
}
