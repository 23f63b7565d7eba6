#include "sim/simulation.h"

#include "sim/random.h"
#include "sim/engine/td_scan_kernel.h"

Simulation::Simulation(SimulationView& view) : m_view(view) {}

Simulation::~Simulation() = default;

void Simulation::Recompute() {
  UpdateSampling();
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

void Simulation::RecomputeIfChanged() {
  if (CurrentInputs() != m_computedInputs) Recompute();
}

void Simulation::ReleaseCurves() {
  for (std::vector<double>* curve :
       {&m_pulseAxis, &m_materialAxis, &m_measureAxis, &m_frequencyAxis, &m_measureWindow, &m_pulse,
        &m_pulseSpectrum, &m_scatter, &m_scatterSpectrum, &m_interferenceSpectrum,
        &m_measuredScatter}) {
    std::vector<double>().swap(*curve);
  }
  m_measureTransform.reset();
  m_tdKernel.reset();
  m_computedInputs.clear();
}

unsigned Simulation::MeasurementSeed() const {
  return m_fixedSeed ? *m_fixedSeed : CalendarSeed();
}
