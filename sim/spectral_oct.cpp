// The measurement step: spectral-domain OCT done at once, or the time-domain scan armed.
#include <algorithm>
#include <cmath>

#include "sim/detector_signal.h"
#include "sim/dispersion.h"
#include "sim/engine/chirp_dft.h"
#include "sim/engine/elementary.h"
#include "sim/engine/sums.h"
#include "sim/engine/td_scan_kernel.h"
#include "sim/random.h"
#include "sim/shot_noise.h"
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
  // The interference without noise, made with the scatter's sums (UpdateScatter).
  std::vector<double>& signal = m_interferenceSpectrum;

  if (HasShotNoise(*this)) {
    AddShotNoise(*this, m_engine->random, signal);
  } else {
    const double noise = Exp10(m_noiseLevel / 20);
    std::vector<int> draws(n);
    m_engine->random.DrawRandom(n, draws.data());
    ForEachBlock(n, kPointsPerBlock, [&](int i0, int i1) {
      for (int i = i0; i < i1; ++i) signal[i] += (draws[i] / 32767.0) * noise;
    });
  }
  if (m_dividePulse) {
    ForEachBlock(n, kPointsPerBlock, [&](int i0, int i1) {
      for (int i = i0; i < i1; ++i) signal[i] /= std::max(m_pulseSpectrum[i], kSmallestDivisor);
    });
  }

  if (m_spreadOver != 1) {
    ResampleToEvenGrid(signal, m_frequencyAxis, m_centreFrequency, m_frequencyStep, m_resampled);
  }
  const std::vector<double>& x = m_spreadOver == 1 ? signal : m_resampled;
  const int length = static_cast<int>(x.size());
  KeepMeasureWindow(length);
  if (HasCompensation(*this)) {
    std::vector<double> evenGrid;
    if (m_spreadOver != 1) {
      evenGrid.resize(length);
      for (int i = 0; i < length; ++i) {
        evenGrid[i] = EvenGridFrequency(i, length, m_centreFrequency, m_frequencyStep);
      }
    }
    std::vector<double> parts;
    TransformCompensated(x, m_spreadOver == 1 ? m_frequencyAxis : evenGrid, parts);
    StoreDelays(parts.data(), parts.data() + 2 * PositiveDelayCount(*this), length);
  } else {
    StoreDelays(TransformWindowed(x), nullptr, length);
  }
}

// The transform of the real spectrum x is C, and X(-m) = conj C(m): the mirror image at -z is
// the real peak's twin, of the same height. Compensated, X = C + iS of two real signals'
// transforms, so X(m) = C(m) + i S(m) and X(-m) = conj C(m) + i conj S(m): the phase that
// sharpens the one side doubles the other's.
void Simulation::StoreDelays(const double* cosine, const double* sine, int length) {
  const int k = PositiveDelayCount(*this);
  const int zero = ZeroDelayIndex(*this);
  // The correction cannot tell a delay's sides apart either: both take that of the depth below
  // the reference, where a positive delay's own feature lies.
  const double zRef = ReferenceDepth(*this);
  double gain = zRef > 0 ? Pow(m_measureStepGain, zRef / m_measureStep) : 1;  // a_d^m from there
  const auto corrected = [&](int m, double d) {
    return m > 0 || gain != 1 ? CorrectAttenuation(d, gain * gain) : d;
  };
  for (int m = 0; m < k; ++m) {
    if (m > 0) gain *= m_measureStepGain;
    const double* c = cosine + 2 * m;
    if (!sine) {
      const double re = c[0] / length;
      const double im = c[1] / length;
      m_measuredScatter[zero + m] = corrected(m, im * im + re * re);
      if (zero > 0 && m > 0) m_measuredScatter[zero - m] = m_measuredScatter[zero + m];
      continue;
    }
    const double* s = sine + 2 * m;
    const double re = (c[0] - s[1]) / length;
    const double im = (c[1] + s[0]) / length;
    m_measuredScatter[zero + m] = corrected(m, im * im + re * re);
    if (zero > 0 && m > 0) {
      const double mirrorRe = (c[0] + s[1]) / length;
      const double mirrorIm = (s[0] - c[1]) / length;
      m_measuredScatter[zero - m] = corrected(m, mirrorIm * mirrorIm + mirrorRe * mirrorRe);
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
    m_engine->measureChirps.MakeAside(length, PositiveDelayCount(*this));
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
    const int count = PositiveDelayCount(*this);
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

// The spectrum is real, so its compensated form is complex: x cos(psi) plus i times x sin(psi),
// each a real signal as the plain measurement transforms.
void Simulation::TransformCompensated(const std::vector<double>& x,
                                      const std::vector<double>& omega,
                                      std::vector<double>& parts) {
  const int length = static_cast<int>(x.size());
  const int k = PositiveDelayCount(*this);
  const double depth = m_dispersionCompensation * 1e-6;
  std::vector<double> part(length);
  for (int i = 0; i < length; ++i) part[i] = x[i] * Cos(DispersionPhase(*this, omega[i], depth));
  const double* cosine = TransformWindowed(part);
  parts.assign(cosine, cosine + 2 * k);
  for (int i = 0; i < length; ++i) part[i] = x[i] * Sin(DispersionPhase(*this, omega[i], depth));
  const double* sine = TransformWindowed(part);
  parts.insert(parts.end(), sine, sine + 2 * k);
}
