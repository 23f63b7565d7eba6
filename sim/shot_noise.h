// Shot noise: the detector counts photons, and their count's own spread is the noise. The light
// of a source power on the sample, a reference reflectivity and an exposure time is counted in
// each CCD element (or, time-domain, at each mirror position) and the measured signal gains a
// Gaussian of the count's variance, in the signal's own units.
#pragma once

#include <vector>

class RandomGenerator;
class Simulation;

// Whether the measurement's noise is the photons' (noiseModel 1) rather than the uniform level.
bool HasShotNoise(const Simulation& s);

// Adds each CCD element's shot noise to the spectral-domain interference `signal`, two draws of
// the generator per element.
void AddShotNoise(const Simulation& s, RandomGenerator& random, std::vector<double>& signal);

// The time-domain detector's shot noise: the same photons at every mirror position but for the
// cross term's.
struct PointShotNoise {
  double counts;   // the reference's and the sample's photons at a point
  double perMean;  // the photons of a unit of the mean interference
  // The mean interference at a point, `mean`, with the noise of the photons counted there, two
  // draws of the generator.
  double Noisy(double mean, RandomGenerator& random) const;
};
PointShotNoise ScanShotNoise(const Simulation& s);

// The mean the shot noise alone gives the measured scatter at zero delay (before the
// attenuation's correction): the noise floor.
double ShotNoiseFloor(const Simulation& s);

// The shot-noise-limited sensitivity, linear: the ratio of a unit reflector's measured peak at
// zero delay to the noise floor there when the reference's photons make all the noise; the
// weakest reflectivity seen above the noise is its inverse.
double ShotNoiseSensitivity(const Simulation& s);
