// The spectrometer's sensitivity roll-off: what elements of a finite width and blurring optics
// make of each scatterer's cross term.
#pragma once

#include <vector>

class Simulation;

// Whether the spectrometer's elements or optics weight the cross terms at all: with both at 0
// every element samples the spectrum at a point.
bool HasRollOff(const Simulation& s);

// The factor by which the spectrometer scales the cross term of a scatterer at `delay` (s) from
// the reference: 1 at zero delay, falling with depth, negative past the element's first null.
double RollOffWeight(const Simulation& s, double delay);

// The material's amplitudes m_scatter, each scaled by its depth's weight.
std::vector<double> RolledOffScatter(const Simulation& s);
