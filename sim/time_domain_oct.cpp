// The time-domain scan: one reference-mirror position at a time, smoothed when complete.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "sim/engine/elementary.h"
#include "sim/engine/sums.h"
#include "sim/engine/td_scan_kernel.h"
#include "sim/random.h"
#include "sim/shot_noise.h"
#include "sim/signal_processing.h"
#include "sim/simulation.h"
#include "sim/simulation_engine.h"

namespace {
// D_c from the mean interference: squared, one draw of intensity noise (which converts with
// 10^(dB/10)), then corrected for the attenuation down to point c.
// With shot noise the photons' spread joins the mean interference before it is squared instead.
double DetectTdPoint(double mean, int c, double noiseLevel, const PointShotNoise* shot,
                     double measureStepGain, RandomGenerator& random) {
  double d = 0;
  if (shot) {
    const double noisy = shot->Noisy(mean, random);
    d = noisy * noisy;
  } else {
    d = mean * mean;
    d += (random.NextRandom() / 32767.0) * Exp10(noiseLevel / 10);
  }
  return CorrectAttenuation(d, Pow(measureStepGain, 2 * c));
}
}  // namespace

void Simulation::MeasureTdPoint() {
  bool first = true;
  MeasureTdPoints([&first] { return std::exchange(first, false); });
}

void Simulation::MeasureTdPoints(const std::function<bool()>& keepGoing) {
  if (!m_view.IsScanActive() || !keepGoing()) return;
  const int n = m_spectrumCount;
  const int h = m_pulseCount / 2;
  const SpectrumSamples spectrum{m_frequencyAxis.data(), m_pulseSpectrum.data(), n};
  const MaterialSamples material{m_scatter.data(), m_materialAxis.data(), m_materialCount};
  auto computeSpectrum = [&](int c) {
    TdInterference(m_engine->sums, spectrum, material, std::max(c - h, 0),
                   std::min(c + h, m_materialCount - 1), m_measureAxis[c], m_lightSpeed,
                   m_materialStepGain, m_interferenceSpectrum.data());
  };
  // The literal sums (for benchmarks) still go through every point's spectrum.
  const bool literal = m_engine->sums.path == SumsPath::kLiteral;
  std::unique_ptr<TdScanKernel>& tdKernel = m_engine->tdKernel;
  if (!literal && !tdKernel) {
    tdKernel = std::make_unique<TdScanKernel>(m_engine->sums.Kernel(), spectrum, material, h,
                                              m_depthStep, m_lightSpeed, m_materialStepGain);
  }
  const TdScanKernel* kernel = literal ? nullptr : tdKernel.get();
  auto totalInterference = [&](int c) {
    if (kernel) return kernel->TotalInterference(c);
    computeSpectrum(c);
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += m_interferenceSpectrum[k];
    return sum;
  };

  const std::optional<PointShotNoise> shot =
      HasShotNoise(*this) ? std::optional(ScanShotNoise(*this)) : std::nullopt;
  do {
    const int c = m_tdPoint;
    m_measuredScatter[c] =
        DetectTdPoint(totalInterference(c) / n, c, m_noiseLevel, shot ? &*shot : nullptr,
                      m_measureStepGain, m_engine->random);
    ++m_tdPoint;
  } while (m_tdPoint < m_measureCount && keepGoing());
  // Only the spectrum of the last point computed is ever seen.
  if (kernel) computeSpectrum(m_tdPoint - 1);
  if (m_tdPoint == m_measureCount) FinishScan();
}

void Simulation::FinishScan() {
  m_measuredScatter = SmoothScan(m_measuredScatter);
  m_view.RequestRepaint();
  m_view.SetScanActive(false);
  m_engine->tdKernel.reset();
}

void Simulation::RunScanToEnd() {
  MeasureTdPoints([] { return true; });
}
