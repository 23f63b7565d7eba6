// Dispersion mismatch between the arms: the material's group-velocity dispersion, which spreads
// each reflector's peak more the deeper it lies, and its numerical compensation for one depth.
#pragma once

#include <vector>

struct MaterialSamples;
struct SumsChoice;
class Simulation;

// Whether the material disperses the light (a spectral-domain measurement's interference).
bool HasDispersion(const Simulation& s);
// Whether the measurement removes the dispersion of a chosen depth before its transform.
bool HasCompensation(const Simulation& s);

// The material's frequencies as its dispersion makes them: the phase of a scatterer at depth z is
// z / v times the result, instead of times the frequency itself.
std::vector<double> DispersedFrequencies(const Simulation& s);

// The phase (rad) that the dispersion adds to the cross term of a scatterer at `depth` (m) at
// angular frequency `omega`.
double DispersionPhase(const Simulation& s, double omega, double depth);

// The cross term into `out` when the zero delay lies inside the dispersive material, at the
// reference depth: the reference's path turns by omega zRef / v, undispersed, the scatterers'
// as DispersedFrequencies says.
void DispersedCrossTerm(const SumsChoice& sums, const Simulation& s,
                        const MaterialSamples& material, double* out);
