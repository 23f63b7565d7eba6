// The spectrometer's whole signal, |E_ref + sum E_j|^2: the reference's own power and the
// scatterers' beating with each other beside the cross term, where the zero delay sits in the
// material, and the delays the measured scatter covers, its mirror side too.
#pragma once

struct SumsChoice;
class Simulation;

// Whether the interference carries the reference's DC term and the scatterer-scatterer terms.
bool HasFullDetector(const Simulation& s);
// The depth (m) in the material where the reference's path matches the sample's: the zero
// delay. 0, the surface, in time-domain mode, whose mirror scans the depth.
double ReferenceDepth(const Simulation& s);
// Whether the measured scatter covers the negative delays, the mirror side, too.
bool ShowsNegativeDelays(const Simulation& s);
// The measured depth points the transform gives, of zero and positive delay: (N - 1) / 2 + 1 in
// spectral-domain mode, where the negative delays shown add as many less one.
int PositiveDelayCount(const Simulation& s);
// The index of the zero delay in the measured scatter: 0 unless the negative delays come first.
int ZeroDelayIndex(const Simulation& s);

// Adds the reference's power and the scatterers' own beating to `interference`, the cross term
// at each of the state's frequencies.
void AddReferenceAndAutocorrelation(const SumsChoice& sums, const Simulation& s,
                                    double* interference);
