// The measurement step: spectral-domain OCT done at once, or the time-domain scan armed.
#include <algorithm>
#include <cmath>

#include "sim/dispersion.h"
#include "sim/engine/chirp_dft.h"
#include "sim/engine/elementary.h"
#include "sim/engine/sums.h"
#include "sim/engine/td_scan_kernel.h"
#include "sim/random.h"
#include "sim/signal_processing.h"
#include "sim/simulation.h"
#include "sim/simulation_engine.h"
#include "sim/threads.h"

namespace {
// From this length on FFTW's planner takes milliseconds, far more than starting a thread.
constexpr int kLeastLengthPlannedAside = 1 << 16;
// Points of the noisy or the windowed signal worth a thread of their own.
constexpr int kPointsPerBlock = 16384;
// Below this the pulse spectrum has no usable power; dividing by less would only turn the noise
// into infinities.
constexpr double kSmallestDivisor = 1e-100;
}  // namespace

void Simulation::UpdateMeasurement() {
  m_view.SetScanActive(false);
  m_engine->tdKernel.reset();
  m_measuredScatter.assign(m_measureCount, 0);
  // No point of an earlier scan survives either mode, so the state is the one its settings give.
  m_tdPoint = 0;
  m_lastSeed = MeasurementSeed();
  m_engine->random.SeedRandom(m_lastSeed);
  if (m_octType == 0) {
    m_interferenceSpectrum.assign(m_spectrumCount, 0);
    // A scan of no points is already complete.
    if (m_measureCount > 0) m_view.SetScanActive(true);
    return;
  }
  MeasureSpectralDomain();
  m_view.RequestRepaint();
}

void Simulation::MeasureSpectralDomain() {
  const int n = m_spectrumCount;
  const int k = m_measureCount;
  // The interference without noise, made with the scatter's sums (UpdateScatter).
  std::vector<double>& signal = m_interferenceSpectrum;

  const double noise = Exp10(m_noiseLevel / 20);
  std::vector<int> draws(n);
  m_engine->random.DrawRandom(n, draws.data());
  ForEachBlock(n, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      signal[i] += (draws[i] / 32767.0) * noise;
      if (m_dividePulse) signal[i] /= std::max(m_pulseSpectrum[i], kSmallestDivisor);
    }
  });

  if (m_spreadOver != 1) {
    ResampleToEvenGrid(signal, m_frequencyAxis, m_centreFrequency, m_frequencyStep, m_resampled);
  }
  const std::vector<double>& x = m_spreadOver == 1 ? signal : m_resampled;
  const int length = static_cast<int>(x.size());
  KeepMeasureWindow(length);
  std::vector<double> compensated;
  std::vector<double> evenGrid;
  if (HasCompensation(*this) && m_spreadOver != 1) {
    evenGrid.resize(length);
    for (int i = 0; i < length; ++i) {
      evenGrid[i] = EvenGridFrequency(i, length, m_centreFrequency, m_frequencyStep);
    }
  }
  const double* transform =
      HasCompensation(*this)
          ? TransformCompensated(x, m_spreadOver == 1 ? m_frequencyAxis : evenGrid, compensated)
          : TransformWindowed(x);

  double gain = 1;  // a_d^m, built by repeated multiplication
  for (int m = 0; m < k; ++m) {
    const double re = transform[2 * m] / length;
    const double im = transform[2 * m + 1] / length;
    m_measuredScatter[m] = im * im + re * re;
    if (m > 0) {
      gain *= m_measureStepGain;
      m_measuredScatter[m] = CorrectAttenuation(m_measuredScatter[m], gain * gain);
    }
  }
}

int Simulation::MeasuredLength() const {
  return m_spreadOver == 1 ? m_spectrumCount : 4 * m_spectrumCount;
}

void Simulation::PlanMeasureTransformAside() {
  const int length = MeasuredLength();
  if (m_octType != 1 || length < kLeastLengthPlannedAside) return;
  if (ChirpPays(length)) {
    m_engine->measureChirps.MakeAside(length, m_measureCount);
  } else {
    m_engine->measureTransforms.PlanAside(length);
  }
}

void Simulation::KeepMeasureWindow(int length) {
  // The window depends on its length alone.
  if (static_cast<int>(m_measureWindow.size()) == length) return;
  m_measureWindow.resize(length);
  FillHannWindow(m_measureWindow);
}

const double* Simulation::TransformWindowed(const std::vector<double>& x) {
  const int length = static_cast<int>(x.size());
  if (ChirpPays(length)) {
    const int count = m_measureCount;
    const std::shared_ptr<ChirpDft> chirp = m_engine->measureChirps.Of(length, count);
    double* y = chirp->Input();
    ForEachBlock(length, kPointsPerBlock, [&](int i0, int i1) {
      for (int i = i0; i < i1; ++i) y[i] = m_measureWindow[i] * x[i];
    });
    return chirp->Execute();
  }
  std::shared_ptr<BackwardFft>& transform = m_engine->measureTransform;
  transform = m_engine->measureTransforms.OfLength(length);
  fftw_complex* buffer = transform->Data();
  ForEachBlock(length, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      buffer[i][0] = m_measureWindow[i] * x[i];
      buffer[i][1] = 0;
    }
  });
  transform->Execute();
  return &buffer[0][0];
}

// The spectrum is real, so its compensated form is complex: the transform of x cos(psi) plus i
// times that of x sin(psi), each a real signal as the plain measurement transforms.
const double* Simulation::TransformCompensated(const std::vector<double>& x,
                                               const std::vector<double>& omega,
                                               std::vector<double>& out) {
  const int length = static_cast<int>(x.size());
  const double depth = m_dispersionCompensation * 1e-6;
  std::vector<double> part(length);
  for (int i = 0; i < length; ++i) part[i] = x[i] * Cos(DispersionPhase(*this, omega[i], depth));
  const double* cosine = TransformWindowed(part);
  out.assign(cosine, cosine + 2 * m_measureCount);
  for (int i = 0; i < length; ++i) part[i] = x[i] * Sin(DispersionPhase(*this, omega[i], depth));
  const double* sine = TransformWindowed(part);
  for (int m = 0; m < m_measureCount; ++m) {
    out[2 * m] -= sine[2 * m + 1];
    out[2 * m + 1] += sine[2 * m];
  }
  return out.data();
}
