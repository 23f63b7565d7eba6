// The signal-processing pieces of the measurements, as plain functions of their inputs.
#pragma once

#include <vector>

// A symmetric Hann window of n values without zero end points, peaking at the middle.
std::vector<double> HannWindow(int n);
// The same window of w.size() values, written into w's own storage.
void FillHannWindow(std::vector<double>& w);

// Point i of the even grid of `length` points that ResampleToEvenGrid samples.
double EvenGridFrequency(int i, int length, double centre, double step);
// Resamples a spectrum measured at the frequencies omega (in order, possibly unevenly spaced)
// onto 4N points a quarter of `step` apart, centred on `centre`, by linear interpolation and, at
// the two inner ends, straight-line extrapolation. Needs N >= 2.
std::vector<double> ResampleToEvenGrid(const std::vector<double>& signal,
                                       const std::vector<double>& omega, double centre,
                                       double step);
// The same into x, reusing its storage.
void ResampleToEvenGrid(const std::vector<double>& signal, const std::vector<double>& omega,
                        double centre, double step, std::vector<double>& x);

// The five-point smoothing that ends a time-domain scan, mirrored at both ends of the curve.
std::vector<double> SmoothScan(const std::vector<double>& curve);

// `value` divided by the attenuation `divisor`, saturating at the largest finite number when the
// quotient overflows (or the divisor has underflowed to 0); 0 stays 0.
double CorrectAttenuation(double value, double divisor);
