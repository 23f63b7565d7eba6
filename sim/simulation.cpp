#include "simulation.h"

#include "random.h"
#include "td_scan_kernel.h"

Simulation::Simulation(SimulationView& view) : m_view(view) {}

Simulation::~Simulation() = default;

void Simulation::Recompute() {
  UpdateSampling();
  UpdatePulse();
  UpdateScatter();
  UpdateMeasurement();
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
}

unsigned Simulation::MeasurementSeed() const {
  return m_fixedSeed ? *m_fixedSeed : CalendarSeed();
}
