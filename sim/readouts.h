// The numbers a lecture quotes from the graphs, each measured as the graphs show it.
#pragma once

class Simulation;

// The axial resolution in metres: the width at -3 dB of the peak that a lone point reflector,
// halfway down the measured depth, makes in the measured scatter of this state (noise aside),
// found on the measurement's own point-spread function. 0 when there is no measurement.
double AxialResolution(const Simulation& state);

// The bandwidth in nm whose band edges give the angular bandwidth in use: the slider's, or
// less where the model holds the angular band to the centre frequency over 2.1 (the limits'
// flag `bandwidth`).
double BandwidthInUse(const Simulation& state);

// The depth in metres of the measured scatter's last point, where its curve ends on the axis.
double MeasuredDepth(const Simulation& state);

// The depth in metres from the zero delay at which the spectrometer's roll-off has weakened a
// reflector's measured peak by 6 dB; 0 when nothing rolls off.
double RollOffDepth(const Simulation& state);

// With shot noise, the sensitivity in dB: how much weaker than a perfect mirror a reflector at
// zero delay may be and still rise above the noise floor. 0 with the uniform noise.
double Sensitivity(const Simulation& state);

// With shot noise, the signal-to-noise ratio in dB of the measured scatter's highest point: its
// value over the noise floor at its depth. 0 with the uniform noise, or before a scan's points.
double StrongestFeatureSnr(const Simulation& state);
