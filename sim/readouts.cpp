#include "sim/readouts.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "sim/detector_signal.h"
#include "sim/engine/elementary.h"
#include "sim/roll_off.h"
#include "sim/shot_noise.h"
#include "sim/signal_processing.h"
#include "sim/simulation.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kNanometresToOmega = 1.8849555921538757e18;  // 2 pi c 10^9
// As the measurement divides: below this the pulse spectrum has no usable power.
constexpr double kSmallestDivisor = 1e-100;
// Half of the peak's intensity, -3 dB as the readouts and the lecture round it.
constexpr double kHalf = 0.5;

// Where a peak's curve, sampled on whole steps, falls to half its peak on either side of it,
// found by straight lines between the samples; the distance between them, in steps.
double SampledHalfWidth(const std::vector<double>& d) {
  const int top = static_cast<int>(std::max_element(d.begin(), d.end()) - d.begin());
  const double half = d[top] * kHalf;
  auto crossing = [&](int direction) {
    int i = top;
    while (i + direction >= 0 && i + direction < static_cast<int>(d.size()) &&
           d[i + direction] > half) {
      i += direction;
    }
    const int next = i + direction;
    if (next < 0 || next >= static_cast<int>(d.size())) return static_cast<double>(i);
    return i + direction * (d[i] - half) / (d[i] - d[next]);
  };
  return crossing(1) - crossing(-1);
}

// The time-domain scan of a reflector at sample j0 of the material, point by point as the scan
// measures it (the mean interference squared, corrected for the attenuation from the
// reflector's depth), then smoothed as the finished scan is; its peak's width in metres.
double TimeDomainWidth(const Simulation& s) {
  const int n = s.m_spectrumCount;
  const int h = s.m_pulseCount / 2;
  const int reach = h + 2;  // the window, and the smoothing's two points beyond it
  std::vector<double> d(2 * reach + 1, 0);
  for (int c = -h; c <= h; ++c) {
    double sum = 0;
    for (int k = 0; k < n; ++k) {
      sum +=
          2 * s.m_pulseSpectrum[k] * Cos(c * s.m_depthStep * s.m_frequencyAxis[k] / s.m_lightSpeed);
    }
    const double mean = sum / n;
    d[c + reach] = mean * mean / Pow(s.m_measureStepGain, 2 * c);
  }
  return SampledHalfWidth(SmoothScan(d)) * s.m_depthStep;
}

// The measured intensity of the windowed spectrum wx at the fractional output u of its
// transform (u = depth / measureStep), corrected for the attenuation as the curve is.
double SpectralIntensity(const std::vector<double>& wx, double u, double measureStepGain) {
  const int length = static_cast<int>(wx.size());
  // Each block starts on an exact phase, so the turning steps add no error over long signals.
  constexpr int kBlock = 256;
  const std::complex<double> turn = std::polar(1.0, kTwoPi * u / length);
  std::complex<double> sum = 0;
  for (int b = 0; b < length; b += kBlock) {
    std::complex<double> phase = std::polar(1.0, kTwoPi * u * b / length);
    for (int i = b; i < std::min(b + kBlock, length); ++i) {
      sum += wx[i] * phase;
      phase *= turn;
    }
  }
  return std::norm(sum / static_cast<double>(length)) / std::pow(measureStepGain, 2 * u);
}

// The spectral-domain measurement of a reflector at depth z0: its interference spectrum,
// divided by the pulse spectrum when the state does, resampled over frequency when spread over
// wavelength, and windowed; then its transform's peak near z0, and the width where it falls
// to half, in metres.
double SpectralDomainWidth(const Simulation& s) {
  const int n = s.m_spectrumCount;
  const double dzm = s.m_measureStep;
  const double z0 = (PositiveDelayCount(s) / 2) * dzm;
  std::vector<double> signal(n);
  for (int k = 0; k < n; ++k) {
    const double sk = s.m_pulseSpectrum[k];
    signal[k] = 2 * sk * Cos(-z0 * s.m_frequencyAxis[k] / s.m_lightSpeed);
    if (s.m_dividePulse) signal[k] /= std::max(sk, kSmallestDivisor);
  }
  std::vector<double> x =
      s.m_spreadOver == 1
          ? signal
          : ResampleToEvenGrid(signal, s.m_frequencyAxis, s.m_centreFrequency, s.m_frequencyStep);
  const std::vector<double> w = HannWindow(static_cast<int>(x.size()));
  for (size_t i = 0; i < x.size(); ++i) x[i] *= w[i];
  auto d = [&](double u) { return SpectralIntensity(x, u, s.m_measureStepGain); };

  // The peak, near the reflector's output: on quarter steps, then narrowed down.
  const double u0 = z0 / dzm;
  double top = u0;
  double highest = d(top);
  for (double t = -1; t <= 1; t += 0.25) {
    const double here = d(u0 + t);
    if (here > highest) {
      top = u0 + t;
      highest = here;
    }
  }
  for (double a = top - 0.25, b = top + 0.25; b - a > 1e-6;) {
    const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
    const bool rising = d(m1) < d(m2);
    (rising ? a : b) = rising ? m1 : m2;
    top = (a + b) / 2;
  }
  const double half = d(top) * kHalf;

  // Out from the peak in steps of a sixteenth of the expected width (the coherence length or
  // the window's own peak, whichever is wider) until below half, then halved to the crossing.
  const double coherence = 4 * std::sqrt(std::log(2.0)) * s.m_lightSpeed / s.m_spectralWidth;
  const double expected = s.m_dividePulse ? 1.5 : std::hypot(coherence / dzm, 1.5);
  const double step = expected / 16;
  const double last = PositiveDelayCount(s) - 1;
  auto crossing = [&](double direction) {
    double inside = top;
    double outside = top + direction * step;
    while (d(outside) > half) {
      inside = outside;
      outside += direction * step;
      if (outside < 0 || outside > last) return std::clamp(outside, 0.0, last);
    }
    for (int i = 0; i < 40; ++i) {
      const double middle = (inside + outside) / 2;
      (d(middle) > half ? inside : outside) = middle;
    }
    return (inside + outside) / 2;
  };
  return (crossing(1) - crossing(-1)) * dzm;
}
}  // namespace

double AxialResolution(const Simulation& s) {
  const bool spectral = s.m_octType == 1;
  if (s.m_spectrumCount < 2 || s.m_measureCount < 1) return 0;
  if (static_cast<int>(s.m_pulseSpectrum.size()) != s.m_spectrumCount) return 0;
  return spectral ? SpectralDomainWidth(s) : TimeDomainWidth(s);
}

double BandwidthInUse(const Simulation& s) {
  if (!s.m_limitsReached.bandwidth) return s.m_bandwidth;
  // The band edges lambda -+ h/2 give 1/(lambda - h) - 1/(lambda + h) = a, a quadratic in h.
  const double a = s.m_angularBandwidth / kNanometresToOmega;
  const double lambda = s.m_wavelength;
  return 2 * (std::sqrt(1 + a * a * lambda * lambda) - 1) / a;
}

double MeasuredDepth(const Simulation& s) {
  return s.m_measureAxis.empty() ? 0 : s.m_measureAxis.back();
}

double RollOffDepth(const Simulation& s) {
  if (!HasRollOff(s) || s.m_frequencyStep <= 0) return 0;
  // The peak is the weight squared: -6 dB where the weight is 10^(-0.3). Up to the delay 2 pi
  // over the wider of the two widths the weight falls steadily, to the element's first null or,
  // for the optics, to 3 %, so halving that stretch finds the one crossing.
  const double target = std::pow(10.0, -0.3);
  const double widest =
      std::max(s.m_elementFill, s.m_spectrometerResolution) / 100 * s.m_frequencyStep;
  double lo = 0;
  double hi = kTwoPi / widest;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    (RollOffWeight(s, mid) > target ? lo : hi) = mid;
  }
  return (lo + hi) / 2 * s.m_lightSpeed;
}

double Sensitivity(const Simulation& s) {
  if (!HasShotNoise(s)) return 0;
  const double sensitivity = ShotNoiseSensitivity(s);
  return std::isfinite(sensitivity) && sensitivity > 0 ? 10 * std::log10(sensitivity) : 0;
}

double StrongestFeatureSnr(const Simulation& s) {
  if (!HasShotNoise(s) || s.m_measuredScatter.empty()) return 0;
  const double floor = ShotNoiseFloor(s);
  // The floor grows with depth as the attenuation's correction lifts the noise with the signal.
  double best = 0;
  double gain = 1;
  for (size_t m = 0; m < s.m_measuredScatter.size(); ++m) {
    if (m > 0) gain *= s.m_measureStepGain;
    best = std::max(best, s.m_measuredScatter[m] * gain * gain / floor);
  }
  return std::isfinite(best) && best > 0 ? 10 * std::log10(best) : 0;
}
