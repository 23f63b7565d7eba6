// The B-scan's two-dimensional phantom: curved layers of sub-resolution scatterers, each of its
// layer's strength and a random phase, spread over the plane the beam scans.
#pragma once

#include <vector>

class Simulation;

// How wide the phantom is across the scan (m), whatever the lateral positions.
constexpr double kPhantomWidth = 1e-3;
// The most scatterers a phantom holds (some 32 MiB): a deep material at the highest density
// would otherwise ask for tens of millions.
constexpr int kMostPhantomScatterers = 1 << 20;

// A point scatterer at lateral position x and depth z (m) with a complex amplitude.
struct Scatterer {
  double x;
  double z;
  double re;
  double im;
};

// The scatterers in order of x, so that a beam finds its neighbours by bisection.
struct Phantom {
  std::vector<Scatterer> scatterers;
};

// The phantom of the state's material depth and scatterer density, always drawn from the same
// seed: the speckle a class sees stays put while the beam, the source or the spectrometer change.
Phantom MakePhantom(const Simulation& s);

// The number of scatterers that density gives over the phantom's plane, held to the limit.
int PhantomScattererCount(const Simulation& s);
