// The pulse: a Hann-tapered Gaussian spectrum transformed to a field along depth, and its power
// spectrum on the shared frequency axis.
#include <cmath>

#include "sim/engine/backward_fft.h"
#include "sim/engine/elementary.h"
#include "sim/signal_processing.h"
#include "sim/simulation.h"
#include "sim/simulation_engine.h"
#include "sim/threads.h"

namespace {
// Frequencies worth a thread of their own: some 50 microseconds of work.
constexpr int kFrequenciesPerBlock = 8192;
}  // namespace

void Simulation::UpdatePulse() {
  const int p = m_pulseSamples;
  const double dz = m_depthStep;
  const double v = m_lightSpeed;
  const double omega0 = m_centreFrequency;
  const double sigma = m_spectralWidth;
  m_pulseCount = p;
  m_pulseStep = dz;
  const int h = p / 2;
  const double dOmega = (v * 6.283185307179586) / (p * dz);

  m_pulse.assign(p, 0);
  m_pulseAxis.assign(p, 0);
  for (int i = 0; i < p; ++i) m_pulseAxis[i] = (i - h) * m_pulseStep;

  const std::shared_ptr<BackwardFft> transform = m_engine->pulseTransforms.OfLength(p);
  fftw_complex* b = transform->Data();
  const std::vector<double> w = HannWindow(p);
  for (int i = 0; i < p; ++i) {
    const double x = (i - h) * dOmega / sigma;
    b[i][0] = Exp(-x * x) * w[i];
    b[i][1] = 0;
  }
  transform->Execute();

  // The carrier goes back onto the base-band transform; its -h dOmega part cancels the
  // alternating sign that centring the input gave. The pulse is symmetric about depth 0.
  for (int i = 0; i < h; ++i) {
    const int k = i + h;
    const double theta = (omega0 - h * dOmega) * m_pulseAxis[k] / v;
    const SineCosine e = SinCos(theta);
    m_pulse[k] = (e.cos * b[i][0] - e.sin * b[i][1]) / p;
    m_pulse[h - i] = m_pulse[h + i];
  }
  // Sample 0 has no mirror partner; the pulse has long decayed to nothing there.
  if (p > 0) m_pulse[0] = 0;

  const int n = m_spectrumCount;
  m_pulseSpectrum.assign(n, 0);
  ForEachBlock(n, kFrequenciesPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const double x = (m_frequencyAxis[i] - omega0) / sigma;
      const double amplitude = Exp(-(x * x));
      m_pulseSpectrum[i] = amplitude * amplitude;
    }
  });
}
