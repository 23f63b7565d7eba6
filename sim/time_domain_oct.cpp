// The time-domain scan: one reference-mirror position at a time, smoothed when complete.
#include <algorithm>
#include <cmath>

#include "random.h"
#include "signal_processing.h"
#include "simulation.h"
#include "sums.h"

void Simulation::MeasureTdPoint() {
  const int c = m_tdPoint;
  const int n = m_spectrumCount;
  const int h = m_pulseCount / 2;
  const int jLo = std::max(c - h, 0);
  const int jHi = std::min(c + h, m_materialCount - 1);
  TdInterference({m_frequencyAxis.data(), m_pulseSpectrum.data(), n},
                 {m_scatter.data(), m_materialAxis.data(), m_materialCount}, jLo, jHi,
                 m_measureAxis[c], m_lightSpeed, m_materialStepGain,
                 m_interferenceSpectrum.data());

  double sum = 0;
  for (int k = 0; k < n; ++k) sum += m_interferenceSpectrum[k];
  const double mean = sum / n;
  double d = mean * mean;
  // Noise is added to the intensity, so the level converts with 10^(dB/10).
  d += (NextRandom() / 32767.0) * std::pow(10, m_noiseLevel / 10);
  m_measuredScatter[c] = CorrectAttenuation(d, std::pow(m_measureStepGain, 2 * c));
  ++m_tdPoint;
  if (m_tdPoint == m_measureCount) FinishScan();
}

void Simulation::FinishScan() {
  m_measuredScatter = SmoothScan(m_measuredScatter);
  m_view.RequestRepaint();
  m_view.SetScanActive(false);
}

void Simulation::MeasureTdPoints(const std::function<bool()>& keepGoing) {
  while (m_view.IsScanActive() && keepGoing()) MeasureTdPoint();
}

void Simulation::RunScanToEnd() {
  MeasureTdPoints([] { return true; });
}
