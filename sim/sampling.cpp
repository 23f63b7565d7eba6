// The sampling grid: derived quantities, the work limits, the forward halves of the links,
// counts and axes.
#include <cmath>

#include "sim/detector_signal.h"
#include "sim/engine/elementary.h"
#include "sim/link_rules.h"
#include "sim/readouts.h"
#include "sim/simulation.h"
#include "sim/threads.h"
#include "sim/work_limits.h"

namespace {
constexpr double kNanometresToOmega = 1.8849555921538757e18;  // 2 pi c 10^9
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLightSpeed = 3e8;
// Axis points worth a thread of their own: some 50 microseconds of work.
constexpr int kPointsPerBlock = 16384;
}  // namespace

void Simulation::UpdateSampling() {
  DeriveQuantities();
  HoldMaterialDepth();
  FollowLinksWithinLimits();
  CountSamples();
  FillAxes();
}

void Simulation::DeriveQuantities() {
  const double lambda = m_wavelength;
  const double dLambda = m_bandwidth;
  const double n = m_refractiveIndex;
  m_limitsReached = {};
  m_centreFrequency = kNanometresToOmega / lambda;
  m_angularBandwidth =
      (1 / (lambda - dLambda * 0.5) - 1 / (dLambda * 0.5 + lambda)) * kNanometresToOmega;
  if (m_angularBandwidth * 2.1 > m_centreFrequency) {
    m_angularBandwidth = m_centreFrequency / 2.1;
    m_limitsReached.bandwidth = true;
  }
  m_spectralWidth = (std::sqrt(2.0) * m_angularBandwidth) / (2 * std::sqrt(2 * kLn2));
  m_lightSpeed = kLightSpeed / n;
  m_depthStep = lambda / ((n * 4) * 1e9);
}

bool Simulation::HoldDepth(double& field, LinkedSlider slider) {
  // A depth held at the limit stays reported as held for as long as it sits there.
  const double deepest = DeepestDepth(m_depthStep);
  if (field < deepest) return false;
  field = deepest;
  m_view.MoveSlider(slider, RoundToSlider(field));
  return true;
}

void Simulation::HoldMaterialDepth() {
  m_limitsReached.materialDepth = HoldDepth(m_materialDepth, LinkedSlider::kMaterialDepth);
}

void Simulation::FollowLinksWithinLimits() {
  const double depth = m_materialDepth;
  if (m_linkImagingDepth) {
    m_imagingDepth = depth;
    m_view.MoveSlider(LinkedSlider::kImagingDepth, RoundToSlider(m_imagingDepth));
  }
  if (m_linkCcdSpan) {
    m_ccdSpan = LinkedCcdSpan(m_angularBandwidth);
    m_view.MoveSlider(LinkedSlider::kCcdSpan, RoundToSlider(m_ccdSpan));
  }
  if (m_linkCcdElements) {
    m_ccdElements = LinkedCcdElements(m_ccdSpan, depth, m_lightSpeed);
    if (m_ccdElements > kMostCcdElements) {
      m_ccdElements = kMostCcdElements;
      m_limitsReached.ccdElements = true;
    }
    m_view.MoveSlider(LinkedSlider::kCcdElements, m_ccdElements);
  }
  // Unlinked, the imaging depth may still hold a depth linked before the limit applied.
  m_limitsReached.imagingDepth =
      !m_linkImagingDepth && HoldDepth(m_imagingDepth, LinkedSlider::kImagingDepth);
  m_view.ShowLimitNote(LimitNote(m_limitsReached, m_materialDepth, m_imagingDepth, m_ccdElements,
                                 BandwidthInUse(*this)));
}

void Simulation::CountSamples() {
  m_materialCount = static_cast<int>(std::floor(m_materialDepth * 1e-6 / m_depthStep + 0.5));
  m_pulseSamples = static_cast<int>(2 * std::floor(m_wavelength * 15 / m_bandwidth));
  if (m_octType == 0) {
    m_spectrumCount = m_pulseSamples;
    m_frequencyStep = m_angularBandwidth * 3 / (m_spectrumCount - 1);
    m_measureStep = m_depthStep;
    m_measureCount = static_cast<int>(std::floor(m_imagingDepth * 1e-6 / m_depthStep + 0.5));
  } else {
    m_spectrumCount = m_ccdElements;
    m_frequencyStep = m_ccdSpan * kTwoPi * 1e12 / (m_spectrumCount - 1);
    m_measureStep = m_lightSpeed * kTwoPi / (m_spectrumCount * m_frequencyStep);
    m_measureCount = (m_spectrumCount - 1) / 2 + 1;
    // The mirror side: every positive delay but zero once more, negated.
    if (ShowsNegativeDelays(*this)) m_measureCount = 2 * m_measureCount - 1;
  }

  const double attenuation = m_attenuation * -1000;  // dB per metre
  m_materialStepGain = Exp10(attenuation * m_depthStep / 20);
  m_measureStepGain = Exp10(attenuation * m_measureStep / 20);
}

void Simulation::FillAxes() {
  const int count = m_spectrumCount;
  m_frequencyAxis.resize(count);
  ForEachBlock(count, kPointsPerBlock, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      m_frequencyAxis[i] = (i - (count - 1) * 0.5) * m_frequencyStep + m_centreFrequency;
    }
  });
  // Spread evenly over wavelength: same end points, even steps in 1/omega. A first element at
  // exactly zero frequency has no wavelength, so the axis then stays evenly spaced in frequency.
  if (m_octType == 1 && m_spreadOver == 0 && m_frequencyAxis[0] != 0) {
    const double first = 1 / m_frequencyAxis[0];
    m_inverseFrequencyStep = (first - 1 / m_frequencyAxis[count - 1]) / (count - 1);
    ForEachBlock(count - 1, kPointsPerBlock, [&](int i0, int i1) {
      for (int i = i0 + 1; i < i1 + 1; ++i) {
        m_frequencyAxis[i] = 1 / (first - i * m_inverseFrequencyStep);
      }
    });
  }

  m_materialAxis.resize(m_materialCount);
  ForEachBlock(m_materialCount, kPointsPerBlock, [&](int j0, int j1) {
    for (int j = j0; j < j1; ++j) m_materialAxis[j] = j * m_depthStep;
  });
  m_measureAxis.resize(m_measureCount);
  // Each delay at the depth it names below the reference, the mirror side above it.
  const double zRef = ReferenceDepth(*this);
  const int zero = ZeroDelayIndex(*this);
  for (int k = 0; k < m_measureCount; ++k) m_measureAxis[k] = zRef + (k - zero) * m_measureStep;
}
