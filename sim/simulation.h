// The simulation state of Tomoveil and its recomputation chain.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/simulation_view.h"
#include "sim/work_limits.h"

class BScanner;
struct Control;
struct SimulationEngine;
struct SumsChoice;

// Every parameter, derived quantity, count and curve of the simulation. The main window derives
// from it; the companion tool and the tests use it on its own.
class Simulation {
 public:
  explicit Simulation(SimulationView& view);
  virtual ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // The fixed chain: sampling grid, pulse, material, measurement.
  void Recompute();
  // How many times the chain has run, so that a caller can tell whether an input caused one.
  int RecomputeCount() const { return m_recomputeCount; }
  // Runs changes made through the Set functions below, each with its links in order as alone,
  // but the whole chain only once, at the end, when an input changed: a change and its links read
  // only the sampling grid of the state before them, never its curves, so only UpdateSampling
  // runs where each change would recompute. The state, and what the view is told, come out as
  // from the changes made one by one; a long preset costs one recomputation, not one per line.
  void ApplyTogether(const std::function<void()>& changes);
  void UpdateSampling();
  void UpdatePulse();
  // The material and the light it scatters back; for a spectral-domain measurement also the
  // interference spectrum before noise, whose sums share the scatter's work.
  void UpdateScatter();
  void UpdateMeasurement();
  // Computes the next depth point of an armed time-domain scan; the last one finishes it.
  void MeasureTdPoint();
  // Computes points of an armed time-domain scan while keepGoing(), asked before each point,
  // says so; the interference spectrum is then that of the last point computed.
  void MeasureTdPoints(const std::function<bool()>& keepGoing);
  // Runs an armed time-domain scan to its end.
  void RunScanToEnd();
  // Measures lines of an armed B-scan while keepGoing(), asked before each few (eight a
  // thread), says so, then asks for a repaint.
  void MeasureBScanLines(const std::function<bool()>& keepGoing);
  void RunBScanToEnd();
  // Whether the B-scan is shown and lines of it remain to be measured.
  bool BScanPending() const { return m_bScan && m_bScanLines < m_lateralPositions; }
  // Measures `scatter` (M interleaved amplitudes on the material axis) in place of the material,
  // with the noise of `seed`, as the state measures its own: a B-scan's line (sim/b_scan.h).
  void MeasureMaterial(std::vector<double> scatter, unsigned seed);
  // Puts every parameter, display switch and link back to its start-up value and recomputes once.
  void RestoreDefaults();
  // Releases every curve and the measurement transform (the window's close path).
  void ReleaseCurves();

  // What the controls do (store, reverse link, Recompute); each takes the control's integer.
  void SetShowPulse(int checked);
  void SetShowMaterial(int checked);
  void SetShowMeasurement(int checked);
  // Takes the refractive index text as typed; returns false, changing nothing, when refused.
  bool SetRefractiveIndex(const std::string& text);
  void SetFeatureWidth(int position);
  void SetFeatureSpacing(int position);
  void SetFeatureStrength(int position);
  void SetAttenuation(int position);
  void SetMaterialDepth(int position);
  void SetWavelength(int position);
  void SetBandwidth(int position);
  void SetOctType(int selection);
  void SetNoiseLevel(int position);
  void SetImagingDepth(int position);
  void SetLinkImagingDepth(int pressed);
  void SetCcdElements(int position);
  void SetCcdSpan(int position);
  void SetSpreadOver(int selection);
  void SetDividePulse(int checked);
  void SetLinkCcdElements(int pressed);
  void SetLinkCcdSpan(int pressed);
  // What the control does with that integer: its own function where it has one, or else it
  // stores the field and recomputes (a display switch repaints).
  void SetControl(const Control& control, int value);

  // Replaces the calendar time as the measurement's seed; nullopt restores the clock.
  void SetMeasurementSeed(std::optional<unsigned> seed) { m_fixedSeed = seed; }
  // The seed of the measurement the curves show, which reproduces its noise.
  unsigned LastMeasurementSeed() const { return m_lastSeed; }
  // How this simulation's sums run (sim/engine/sums.h), its own whatever other simulations
  // choose; tests and benchmarks name a form or a kernel, the program keeps the automatic one.
  void ChooseSums(const SumsChoice& choice);
  const SumsChoice& Sums() const;

  // Display switches.
  bool m_showPulse = true;
  bool m_showMaterial = true;
  bool m_showMeasurement = true;
  // The time-domain scan at a pace a class can follow (kRealTimeScanTime for the whole depth),
  // not as fast as it computes; the finished scan is the same either way.
  bool m_realTimeScan = false;
  int m_octType = 1;     // 0 time-domain, 1 spectral-domain
  int m_spreadOver = 0;  // 0 evenly over wavelength ("&Length"), 1 over frequency ("&Freq")

  // Counts.
  int m_pulseCount = 0;
  int m_materialCount = 0;  // M
  int m_measureCount = 0;   // K
  int m_spectrumCount = 0;  // N
  int m_tdPoint = 0;

  double m_lightSpeed = 0;  // m/s

  // Curves, each exactly as long as its count (m_scatter holds M interleaved complex values).
  std::vector<double> m_materialAxis;
  std::vector<double> m_measureAxis;
  std::vector<double> m_pulseAxis;
  std::vector<double> m_frequencyAxis;
  std::vector<double> m_pulse;
  std::vector<double> m_pulseSpectrum;
  std::vector<double> m_scatter;
  std::vector<double> m_scatterSpectrum;
  std::vector<double> m_interferenceSpectrum;
  std::vector<double> m_measuredScatter;

  // Parameters, in the units of their controls.
  double m_refractiveIndex = 1.0;
  double m_featureWidth = 5.0;      // microns
  int m_featureSpacing = 10;        // feature widths
  double m_featureStrength = 60.0;  // dB
  double m_attenuation = 40.0;      // dB/mm
  double m_materialDepth = 250.0;   // microns
  double m_wavelength = 650.0;      // nm
  double m_bandwidth = 100.0;       // nm
  double m_noiseLevel = -60.0;      // dB
  double m_imagingDepth = 250.0;    // microns
  int m_pulseSamples = 200;
  int m_ccdElements = 500;
  double m_ccdSpan = 100.0;  // THz
  bool m_dividePulse = false;
  // The spectrometer's elements and optics, as shares of the element spacing (0: points).
  double m_elementFill = 0;             // %
  double m_spectrometerResolution = 0;  // % of the element spacing, Gaussian FWHM
  double m_dispersion = 0;              // fs^2/mm, the material's group-velocity dispersion
  double m_dispersionCompensation = 0;  // microns, the depth whose dispersion is removed; 0 none
  // The B-scan (sim/b_scan.h): shown or not, its lines across the phantom, the beam's radius at
  // the focus and the phantom's scatterers.
  bool m_bScan = false;
  int m_lateralPositions = 256;
  double m_beamWaist = 10;           // microns
  double m_scattererDensity = 5000;  // per mm^2 of the B-scan's plane
  // The detector's whole signal, where the zero delay sits, and the mirror side shown.
  bool m_fullDetector = false;
  double m_referenceDepth = 0;  // microns, held to the material depth
  bool m_negativeDelays = false;
  // The noise: the uniform level's (0) or the photons' shot noise (1) of this light and exposure.
  int m_noiseModel = 0;
  double m_sourcePower = 1000;           // microwatts on the sample
  double m_referenceReflectivity = 100;  // %
  double m_exposureTime = 10;            // microseconds per spectrum, or per time-domain scan

  // Derived quantities (metres, rad/s).
  double m_centreFrequency = 0;
  double m_angularBandwidth = 0;
  double m_spectralWidth = 0;
  double m_materialStepGain = 0;
  double m_measureStepGain = 0;
  double m_depthStep = 0;
  double m_frequencyStep = 0;
  double m_pulseStep = 0;
  double m_inverseFrequencyStep = 0;
  double m_measureStep = 0;

  // The B-scan in dB, m_lateralPositions lines of BScanDepths values each, line after line; the
  // first m_bScanLines are measured for the present state, the rest kept from the one before
  // where the sizes agree.
  std::vector<float> m_bScanImage;
  int m_bScanLines = 0;

  // The spectral-domain measurement's window.
  std::vector<double> m_measureWindow;

  // Links.
  bool m_linkImagingDepth = true;
  bool m_linkCcdElements = true;
  bool m_linkCcdSpan = true;

  // The work limits that the last UpdateSampling applied.
  LimitsReached m_limitsReached;

 private:
  // UpdateSampling's jobs, in its order: the pulse's and the material's physical quantities; the
  // material depth held to the work limit; the forward halves of the links, the element count
  // and an unlinked imaging depth held to their limits, and the note naming what was held; the
  // sample counts, steps and attenuation gains; the frequency and depth axes.
  void DeriveQuantities();
  void HoldMaterialDepth();
  void FollowLinksWithinLimits();
  void CountSamples();
  void FillAxes();
  // Holds a depth (microns) to the deepest the limit allows, moving its slider; whether it did.
  bool HoldDepth(double& field, LinkedSlider slider);
  // Everything a recomputation reads from the controls, and the seed, as numbers.
  std::vector<double> CurrentInputs() const;
  // Recomputes unless the inputs are those the curves were last computed from: GTK reports one
  // key step as two events and a click on the track as three, all with the same value.
  void RecomputeIfChanged();
  void StoreAndRecompute(double& field, double value);
  // The material's amplitudes m_scatter, drawn again only where the count, the depth step or
  // the features changed.
  void KeepMaterial();
  // The inputs KeepMaterial draws the amplitudes from.
  std::array<double, 4> MaterialInputs() const;
  // Starts the B-scan over for the present state, or drops it while it is not shown.
  void ArmBScan();
  void MeasureSpectralDomain();
  // The length of the signal the spectral-domain measurement transforms: the spectrum as measured
  // over frequency, or resampled to four times its elements over wavelength.
  int MeasuredLength() const;
  // The measurement's window for a signal of that length, made again only when its length changes.
  void KeepMeasureWindow(int length);
  // Starts planning the measurement's FFT, or making its chirp, for the new sampling while the
  // pulse and the scatter are computed, where that is long to make.
  void PlanMeasureTransformAside();
  // The first K values of the backward transform of the windowed signal x, interleaved; lengths
  // that FFTW would plan slowly go through the chirp (sim/engine/chirp_dft.h).
  const double* TransformWindowed(const std::vector<double>& x);
  // The transforms of x cos(psi) and x sin(psi), psi the dispersion phase of the compensated
  // depth at each point's frequency `omega`: the first K values of each, one after the other, in
  // `parts`. Together, x e^(i psi) has that phase taken off the positive delays' peaks.
  void TransformCompensated(const std::vector<double>& x, const std::vector<double>& omega,
                            std::vector<double>& parts);
  // The measured scatter from the first K values of the transform, `cosine`, and of the
  // compensation's second transform, `sine`, where there is one (else nullptr): the intensities
  // of both sides of each delay, corrected for the attenuation.
  void StoreDelays(const double* cosine, const double* sine, int length);
  void FinishScan();
  unsigned MeasurementSeed() const;

  SimulationView& m_view;
  std::unique_ptr<SimulationEngine> m_engine;
  std::unique_ptr<BScanner> m_bScanner;
  std::optional<unsigned> m_fixedSeed;
  unsigned m_lastSeed = 0;
  // The measured spectrum resampled evenly over frequency, kept for its storage.
  std::vector<double> m_resampled;
  // The depth step, feature width, spacing and strength the amplitudes were drawn for.
  std::array<double, 4> m_materialInputs{};
  // Those the curves were computed from; empty before the first Recompute and after release.
  std::vector<double> m_computedInputs;
  // Inside ApplyTogether, the inputs as the sampling grid was last made from them, where a
  // Recompute would have run; empty outside.
  std::optional<std::vector<double>> m_linkedInputs;
  // Inside ApplyTogether, the length of the window that the last spectral-domain measurement
  // would have made there: a time-domain state keeps the last spectral one's window.
  std::optional<int> m_linkedWindowLength;
  int m_recomputeCount = 0;
};
