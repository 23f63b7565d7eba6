#include "sim/simulation.h"

#include "sim/random.h"
#include "sim/recording_view.h"
#include "sim/simulation_engine.h"

Simulation::Simulation(SimulationView& view)
    : m_view(view), m_engine(std::make_unique<SimulationEngine>()) {}

Simulation::~Simulation() = default;

void Simulation::Recompute() {
  UpdateSampling();
  PlanMeasureTransformAside();
  UpdatePulse();
  UpdateScatter();
  UpdateMeasurement();
  m_computedInputs = CurrentInputs();
  ++m_recomputeCount;
}

std::vector<double> Simulation::CurrentInputs() const {
  return {m_refractiveIndex,
          m_featureWidth,
          static_cast<double>(m_featureSpacing),
          m_featureStrength,
          m_attenuation,
          m_materialDepth,
          m_wavelength,
          m_bandwidth,
          static_cast<double>(m_octType),
          m_noiseLevel,
          m_imagingDepth,
          static_cast<double>(m_ccdElements),
          m_ccdSpan,
          static_cast<double>(m_spreadOver),
          static_cast<double>(m_dividePulse),
          static_cast<double>(m_linkImagingDepth),
          static_cast<double>(m_linkCcdElements),
          static_cast<double>(m_linkCcdSpan),
          static_cast<double>(m_fixedSeed.has_value()),
          static_cast<double>(m_fixedSeed.value_or(0))};
}

void Simulation::RestoreDefaults() {
  RecordingView view;
  const Simulation defaults(view);
  m_showPulse = defaults.m_showPulse;
  m_showMaterial = defaults.m_showMaterial;
  m_showMeasurement = defaults.m_showMeasurement;
  m_octType = defaults.m_octType;
  m_spreadOver = defaults.m_spreadOver;
  m_refractiveIndex = defaults.m_refractiveIndex;
  m_featureWidth = defaults.m_featureWidth;
  m_featureSpacing = defaults.m_featureSpacing;
  m_featureStrength = defaults.m_featureStrength;
  m_attenuation = defaults.m_attenuation;
  m_materialDepth = defaults.m_materialDepth;
  m_wavelength = defaults.m_wavelength;
  m_bandwidth = defaults.m_bandwidth;
  m_noiseLevel = defaults.m_noiseLevel;
  m_imagingDepth = defaults.m_imagingDepth;
  m_ccdElements = defaults.m_ccdElements;
  m_ccdSpan = defaults.m_ccdSpan;
  m_dividePulse = defaults.m_dividePulse;
  m_linkImagingDepth = defaults.m_linkImagingDepth;
  m_linkCcdElements = defaults.m_linkCcdElements;
  m_linkCcdSpan = defaults.m_linkCcdSpan;
  Recompute();
}

void Simulation::RecomputeIfChanged() {
  if (!m_linkedInputs) {
    if (CurrentInputs() != m_computedInputs) Recompute();
    return;
  }
  // Where a Recompute would run, its first step does: it is all that a later change reads.
  if (CurrentInputs() == *m_linkedInputs) return;
  UpdateSampling();
  if (m_octType == 1) m_linkedWindowLength = MeasuredLength();
  m_linkedInputs = CurrentInputs();
}

void Simulation::ApplyTogether(const std::function<void()>& changes) {
  struct Deferral {
    explicit Deferral(Simulation& s) : sim(s) {
      sim.m_linkedInputs = sim.m_computedInputs;
      sim.m_linkedWindowLength.reset();
    }
    ~Deferral() { sim.m_linkedInputs.reset(); }
    Simulation& sim;
  };
  {
    const Deferral deferral(*this);
    changes();
  }
  RecomputeIfChanged();
  if (m_linkedWindowLength) KeepMeasureWindow(*m_linkedWindowLength);
  m_linkedWindowLength.reset();
}

void Simulation::ReleaseCurves() {
  for (std::vector<double>* curve :
       {&m_pulseAxis, &m_materialAxis, &m_measureAxis, &m_frequencyAxis, &m_measureWindow, &m_pulse,
        &m_pulseSpectrum, &m_scatter, &m_scatterSpectrum, &m_interferenceSpectrum,
        &m_measuredScatter, &m_resampled}) {
    std::vector<double>().swap(*curve);
  }
  m_engine->measureTransform.reset();
  m_engine->pulseTransforms.Clear();
  m_engine->measureTransforms.Clear();
  m_engine->measureChirps.Clear();
  m_engine->tdKernel.reset();
  m_computedInputs.clear();
}

void Simulation::ChooseSums(const SumsChoice& choice) {
  m_engine->sums = choice;
  // An armed scan's kernel was built for the choice before: the rest of the scan builds its own.
  m_engine->tdKernel.reset();
}

unsigned Simulation::MeasurementSeed() const {
  return m_fixedSeed ? *m_fixedSeed : CalendarSeed();
}
