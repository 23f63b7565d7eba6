#include "sim/shot_noise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sim/engine/elementary.h"
#include "sim/random.h"
#include "sim/signal_processing.h"
#include "sim/simulation.h"
#include "sim/threads.h"

// The counts, for a perfect detector that catches all the light. A photon carries E = hbar
// omega0. The model's reference puts the power S_k into element k (peak 1) and the sample the
// scatter spectrum s_k; all of it reaches the elements, each holding its share of the source's
// P on the sample for the exposure tau: a power u of the model there is u Q photons,
// Q = P tau / (E sum S). So element k counts R Q S_k from a reference of reflectivity R and
// Q s_k from the sample. The model's cross term I_k = 2 S_k Re(r e^(i theta)) is the
// interference of the reference's amplitude 1 with the sample's; with the reference's
// sqrt(R) it is sqrt(R) Q I_k photons. A count's variance is its mean, so in the signal's units
// the noise of element k has the variance
//   sigma_k^2 = (R S_k + s_k + sqrt(R) I_k) / (R Q).
// The transform is linear: its output at zero delay sums the elements with weights beta_k (the
// window, through the resampling and the division by the pulse), over its length L. Its noise is
// then sum beta_k^2 sigma_k^2 / L^2, where the cross terms, turning with k for every scatterer
// away from zero delay, add next to nothing: the floor
//   F = sum beta_k^2 (R S_k + s_k) / (R Q L^2).
// A unit reflector at zero delay has I_k = 2 S_k cos(theta), whose positive delays' half peaks at
// (sum beta_k S_k)^2 / L^2. Over the reference's noise alone that is the sensitivity
//   Sigma = Q (sum beta_k S_k)^2 / sum beta_k^2 S_k,
// which without a window (beta = 1) is Q sum S = P tau / E, every photon a perfect mirror would
// return: the textbook's eta P tau / (h nu). The window over the pulse keeps the share
// (sum beta S)^2 / (sum S sum beta^2 S) of it. The reference's power drops out: only where the
// sample's own light rivals it does a weaker reference cost sensitivity.
//
// A time-domain scan spreads the same exposure over its K mirror positions, and its one detector
// sees the whole spectrum at each: Q_t = P tau / (K E sum S), and the count sum_k over the
// elements' counts above. The model detects the mean interference I = sum I_k / N, a unit of
// which is sqrt(R) Q_t N photons, so I gains a Gaussian of variance
//   (R sum S + sum s + sqrt(R) N I) / (R Q_t N^2),
// the floor of D = I^2 being its first two terms. A unit reflector's fringe has the amplitude
// 2 sum S / N; the scan's smoothing averages its square, a quarter of a fringe per point, to half
// its top, 2 (sum S / N)^2, so that the sensitivity is Sigma_t = 2 Q_t sum S = 2 P tau / (K E).
// Between the two: Sigma / Sigma_t = K (sum beta S)^2 / (2 sum S sum beta^2 S), for a scan of as
// many points as the spectrometer has elements and no window N / 2: the Fourier-domain advantage.

namespace {
constexpr double kHbar = 1.054571817e-34;  // J s
constexpr double kMicro = 1e-6;            // microwatts to W, microseconds to s
constexpr double kTwoPi = 6.283185307179586;
// As the measurement divides: below this the pulse spectrum has no usable power.
constexpr double kSmallestDivisor = 1e-100;
// Elements whose noise is worth a thread of their own.
constexpr int kPointsPerBlock = 16384;

double Reflectivity(const Simulation& s) {
  return s.m_referenceReflectivity / 100;
}

// The photons of a unit of the model's power in one element, for a detector that counts over
// `exposure` (s): Q above.
double PhotonsPerUnit(const Simulation& s, double exposure) {
  const double photon = kHbar * s.m_centreFrequency;
  const double total = std::accumulate(s.m_pulseSpectrum.begin(), s.m_pulseSpectrum.end(), 0.0);
  return s.m_sourcePower * kMicro * exposure / (photon * total);
}

double SpectralExposure(const Simulation& s) {
  return s.m_exposureTime * kMicro;
}

double PointExposure(const Simulation& s) {
  return s.m_exposureTime * kMicro / std::max(s.m_measureCount, 1);
}

// A standard normal value from two of the generator's draws (Box and Muller); the first is
// taken at the middle of its step, so that its logarithm stays finite.
double Gaussian(int first, int second) {
  const double u = (first + 0.5) / (kRandomMax + 1.0);
  const double v = second / (kRandomMax + 1.0);
  return std::sqrt(-2 * std::log(u)) * Cos(kTwoPi * v);
}

// beta_k: the weight of element k's value in the transform's sum at zero delay. The resampling is
// linear and each grid point reads two neighbouring elements, so on the even elements alone, or
// the odd, each point reads one: resampling a comb of ones gives its weight, and a comb of the
// elements' numbers, divided by that, which element it is.
std::vector<double> ElementWeights(const Simulation& s) {
  const int n = s.m_spectrumCount;
  std::vector<double> beta(n, 0);
  if (s.m_spreadOver == 1) {
    beta = HannWindow(n);
  } else {
    const std::vector<double> window = HannWindow(4 * n);
    for (int parity = 0; parity < 2; ++parity) {
      std::vector<double> ones(n, 0);
      std::vector<double> numbers(n, 0);
      for (int k = parity; k < n; k += 2) {
        ones[k] = 1;
        numbers[k] = k;
      }
      const std::vector<double> weight =
          ResampleToEvenGrid(ones, s.m_frequencyAxis, s.m_centreFrequency, s.m_frequencyStep);
      const std::vector<double> element =
          ResampleToEvenGrid(numbers, s.m_frequencyAxis, s.m_centreFrequency, s.m_frequencyStep);
      for (size_t i = 0; i < weight.size(); ++i) {
        if (weight[i] == 0) continue;
        const int k = static_cast<int>(std::lround(element[i] / weight[i]));
        beta[std::clamp(k, 0, n - 1)] += window[i] * weight[i];
      }
    }
  }
  if (s.m_dividePulse) {
    for (int k = 0; k < n; ++k) beta[k] /= std::max(s.m_pulseSpectrum[k], kSmallestDivisor);
  }
  return beta;
}

double Sum(const std::vector<double>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0);
}
}  // namespace

bool HasShotNoise(const Simulation& s) {
  return s.m_noiseModel == 1;
}

void AddShotNoise(const Simulation& s, RandomGenerator& random, std::vector<double>& signal) {
  const int n = static_cast<int>(signal.size());
  const double r = Reflectivity(s);
  const double q = PhotonsPerUnit(s, SpectralExposure(s));
  std::vector<int> draws(2 * static_cast<size_t>(n));
  random.DrawRandom(2 * n, draws.data());
  ForEachBlock(n, kPointsPerBlock, [&](int i0, int i1) {
    for (int k = i0; k < i1; ++k) {
      const double counts =
          r * s.m_pulseSpectrum[k] + s.m_scatterSpectrum[k] + std::sqrt(r) * signal[k];
      const double sigma = std::sqrt(std::max(counts, 0.0) / (r * q));
      signal[k] += sigma * Gaussian(draws[2 * k], draws[2 * k + 1]);
    }
  });
}

PointShotNoise ScanShotNoise(const Simulation& s) {
  const double r = Reflectivity(s);
  const double q = PhotonsPerUnit(s, PointExposure(s));
  return {.counts = q * (r * Sum(s.m_pulseSpectrum) + Sum(s.m_scatterSpectrum)),
          .perMean = std::sqrt(r) * q * s.m_spectrumCount};
}

double PointShotNoise::Noisy(double mean, RandomGenerator& random) const {
  const double sigma = std::sqrt(std::max(counts + perMean * mean, 0.0)) / perMean;
  const int first = random.NextRandom();
  return mean + sigma * Gaussian(first, random.NextRandom());
}

double ShotNoiseFloor(const Simulation& s) {
  if (s.m_octType == 0) {
    const PointShotNoise point = ScanShotNoise(s);
    return point.counts / (point.perMean * point.perMean);
  }
  const double r = Reflectivity(s);
  const std::vector<double> beta = ElementWeights(s);
  const double q = PhotonsPerUnit(s, SpectralExposure(s));
  const double length = s.m_spreadOver == 1 ? s.m_spectrumCount : 4.0 * s.m_spectrumCount;
  double noise = 0;
  for (size_t k = 0; k < beta.size(); ++k) {
    noise += beta[k] * beta[k] * (r * s.m_pulseSpectrum[k] + s.m_scatterSpectrum[k]);
  }
  return noise / (r * q * length * length);
}

double ShotNoiseSensitivity(const Simulation& s) {
  if (s.m_octType == 0) return 2 * PhotonsPerUnit(s, PointExposure(s)) * Sum(s.m_pulseSpectrum);
  const std::vector<double> beta = ElementWeights(s);
  double peak = 0;
  double noise = 0;
  for (size_t k = 0; k < beta.size(); ++k) {
    peak += beta[k] * s.m_pulseSpectrum[k];
    noise += beta[k] * beta[k] * s.m_pulseSpectrum[k];
  }
  return PhotonsPerUnit(s, SpectralExposure(s)) * peak * peak / noise;
}
