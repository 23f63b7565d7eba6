#include "sim/phantom.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sim/engine/elementary.h"
#include "sim/random.h"
#include "sim/simulation.h"

namespace {
constexpr double kMicron = 1e-6;
constexpr double kMillimetre = 1e-3;
// The layers' boundaries as shares of the depth at the phantom's middle, each bowed down by
// kBoundarySag of the depth at its edges, as a curved tissue's layers lie below a lens.
constexpr std::array<double, 3> kBoundaries = {0.2, 0.45, 0.7};
constexpr double kBoundarySag = 0.15;
// The amplitude of a scatterer in each layer, from the surface down: bright and dark bands.
constexpr std::array<double, 4> kLayerAmplitudes = {0.05, 1.0, 0.15, 0.5};
constexpr unsigned kPhantomSeed = 0;

// A uniform share in [0, 1) from two of the generator's 15-bit draws.
double UniformShare(RandomGenerator& random) {
  const int high = random.NextRandom();
  const int low = random.NextRandom();
  return (high * (kRandomMax + 1.0) + low) / ((kRandomMax + 1.0) * (kRandomMax + 1.0));
}

double LayerAmplitude(double x, double z, double depth) {
  const double u = 2 * x / kPhantomWidth - 1;
  int layer = 0;
  for (double boundary : kBoundaries) {
    if (z > depth * (boundary + kBoundarySag * u * u)) ++layer;
  }
  return kLayerAmplitudes[layer];
}
}  // namespace

int PhantomScattererCount(const Simulation& s) {
  const double area = (kPhantomWidth / kMillimetre) * (s.m_materialDepth * kMicron / kMillimetre);
  return static_cast<int>(
      std::min<double>(std::lround(s.m_scattererDensity * area), kMostPhantomScatterers));
}

Phantom MakePhantom(const Simulation& s) {
  const double depth = s.m_materialDepth * kMicron;
  RandomGenerator random;
  random.SeedRandom(kPhantomSeed);
  Phantom phantom;
  phantom.scatterers.resize(PhantomScattererCount(s));
  for (Scatterer& p : phantom.scatterers) {
    p.x = UniformShare(random) * kPhantomWidth;
    p.z = UniformShare(random) * depth;
    const SineCosine e = SinCos(UniformShare(random) * 2 * 3.141592653589793);
    const double a = LayerAmplitude(p.x, p.z, depth);
    p.re = a * e.cos;
    p.im = a * e.sin;
  }
  std::stable_sort(phantom.scatterers.begin(), phantom.scatterers.end(),
                   [](const Scatterer& a, const Scatterer& b) { return a.x < b.x; });
  return phantom;
}
