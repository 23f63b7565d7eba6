// The B-scan as a student reads it: speckle of the right statistics, a point's image as wide as
// the beam, the same image for the same seed, and the 1-D graphs untouched by it.
#include "sim/b_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/controls.h"
#include "sim/threads.h"
#include "tests/sim/test_simulation.h"

namespace {
constexpr double kMicron = 1e-6;

void Set(Simulation& s, const char* name, int value) {
  s.SetControl(*FindControl(name), value);
}

// The B-scan of the state's settings over `phantom`, every line measured.
std::vector<float> ImageOf(const Simulation& s, Phantom phantom) {
  BScanner scanner;
  scanner.Prepare(s, std::move(phantom));
  std::vector<float> image(static_cast<size_t>(s.m_lateralPositions) * BScanDepths(s));
  scanner.MeasureLines(0, s.m_lateralPositions, image.data());
  return image;
}

double Power(float db) {
  return std::pow(10.0, db / 10.0);
}

// Fully developed speckle: many scatterers of random phase in each resolution cell sum to a
// complex Gaussian field, whose magnitude is Rayleigh distributed with a standard deviation of
// sqrt(4 / pi - 1) = 0.523 of its mean, whatever the scatterers' number and strength.
TEST(BScanSpeckle, AUniformRegionsAmplitudeHasTheRayleighContrast) {
  TestSimulation t;
  Simulation& s = t.sim;
  s.SetNoiseLevel(-100);
  // Over frequency, where no resampling dims the deep points, and deep, for some 2500 cells.
  s.SetSpreadOver(1);
  Set(s, "materialDepth", 1000);
  // A wide beam (Rayleigh range 12 mm, so of one width down the material) at the highest
  // density: some 18 scatterers in each cell.
  Set(s, "beamWaist", 50);
  Set(s, "scattererDensity", 100000);
  Phantom uniform = MakePhantom(s);
  for (Scatterer& p : uniform.scatterers) {
    const double a = std::hypot(p.re, p.im);
    p.re /= a;
    p.im /= a;
  }
  const std::vector<float> image = ImageOf(s, uniform);
  const int depths = BScanDepths(s);
  // Clear of the zero delay and of the material's end, and of the phantom's edges.
  double sum = 0, squares = 0;
  int count = 0;
  for (int line = 32; line < s.m_lateralPositions - 32; ++line) {
    for (int d = depths / 8; d < depths * 7 / 8; ++d) {
      const double amplitude = std::sqrt(Power(image[static_cast<size_t>(line) * depths + d]));
      sum += amplitude;
      squares += amplitude * amplitude;
      ++count;
    }
  }
  const double mean = sum / count;
  const double contrast = std::sqrt(squares / count - mean * mean) / mean;
  EXPECT_NEAR(contrast, std::sqrt(4 / M_PI - 1), 0.03);
}

struct PointCase {
  int waist;     // microns
  int octType;   // 0 time-domain, 1 spectral-domain
  double share;  // the point's depth as a share of the material's; the focus is at 0.5
};

class APointsImage : public testing::TestWithParam<PointCase> {};

// A point's image across the scan is the beam's weight squared, e^(-4 dx^2 / w(z)^2) in power
// (sim/b_scan.cpp), w(z) = w0 sqrt(1 + ((z - zf) / zR)^2) with zR = pi w0^2 n / lambda: a parabola
// in the logarithm, ln P = c dx^2 + ..., so w = 2 / sqrt(-c), fitted over every line above 1e-4 of
// the peak.
TEST_P(APointsImage, IsAsWideAsTheBeamAtItsDepth) {
  const PointCase& c = GetParam();
  TestSimulation t;
  Simulation& s = t.sim;
  s.SetNoiseLevel(-100);
  s.SetOctType(c.octType);
  Set(s, "lateralPositions", 512);
  Set(s, "beamWaist", c.waist);
  const double depth = s.m_materialDepth * kMicron;
  const double z = c.share * depth;
  const std::vector<float> image =
      ImageOf(s, Phantom{{{kPhantomWidth / 2 + 0.3 * kMicron, z, 1, 0}}});
  const int depths = BScanDepths(s);

  const int lines = s.m_lateralPositions;
  const auto top = std::max_element(image.begin(), image.end());
  const int at = static_cast<int>((top - image.begin()) % depths);
  EXPECT_NEAR(at * s.m_measureStep, z, 2 * s.m_measureStep);
  // Least squares of ln P against a + b x + c x^2 over the lines near the peak.
  double m[3][4] = {};
  for (int line = 0; line < lines; ++line) {
    const float db = image[static_cast<size_t>(line) * depths + at];
    if (db < *top - 40) continue;
    const double x = LinePosition(s, line) - kPhantomWidth / 2;
    const double y = db * std::log(10.0) / 10;
    const double row[3] = {1, x, x * x};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
      m[i][3] += row[i] * y;
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int k = i + 1; k < 3; ++k) {
      const double f = m[k][i] / m[i][i];
      for (int j = i; j < 4; ++j) m[k][j] -= f * m[i][j];
    }
  }
  const double curvature = m[2][3] / m[2][2];
  const double w0 = c.waist * kMicron;
  const double zR = M_PI * w0 * w0 * s.m_refractiveIndex / (s.m_wavelength * 1e-9);
  const double expected = w0 * std::sqrt(1 + std::pow((z - depth / 2) / zR, 2));
  EXPECT_NEAR(2 / std::sqrt(-curvature), expected, 0.01 * expected);
}

INSTANTIATE_TEST_SUITE_P(WaistsAndDepths, APointsImage,
                         testing::Values(PointCase{2, 1, 0.5}, PointCase{5, 1, 0.5},
                                         PointCase{10, 1, 0.5}, PointCase{50, 1, 0.5},
                                         PointCase{10, 0, 0.5}, PointCase{3, 1, 0.8},
                                         PointCase{3, 1, 0.3}));

// The image the state shows: all lines, on any number of threads, the same for the same seed, and
// the curves of the 1-D graphs as they are without it.
TEST(BScanOfTheState, IsTheSameForTheSameSeedAndLeavesTheCurves) {
  TestSimulation plain(7);
  std::vector<std::vector<float>> images;
  for (int threads : {1, 4}) {
    SetSumThreads(threads);
    TestSimulation t(7);
    Set(t.sim, "bScan", 1);
    EXPECT_TRUE(t.sim.BScanPending());
    t.sim.RunBScanToEnd();
    EXPECT_FALSE(t.sim.BScanPending());
    EXPECT_EQ(t.sim.m_measuredScatter, plain.sim.m_measuredScatter);
    EXPECT_EQ(t.sim.m_interferenceSpectrum, plain.sim.m_interferenceSpectrum);
    images.push_back(t.sim.m_bScanImage);
  }
  SetSumThreads(0);
  EXPECT_EQ(images[0], images[1]);
  ASSERT_EQ(images[0].size(), static_cast<size_t>(256 * BScanDepths(plain.sim)));
  EXPECT_TRUE(std::all_of(images[0].begin(), images[0].end(),
                          [](float v) { return std::isfinite(v) && v > kBScanFloorDb; }));

  TestSimulation other(8);
  Set(other.sim, "bScan", 1);
  other.sim.RunBScanToEnd();
  EXPECT_NE(other.sim.m_bScanImage, images[0]) << "each seed draws its own noise";

  // Switched off, the image and its work are given back.
  TestSimulation off(7);
  Set(off.sim, "bScan", 1);
  Set(off.sim, "bScan", 0);
  EXPECT_TRUE(off.sim.m_bScanImage.empty());
  EXPECT_FALSE(off.sim.BScanPending());
}

// A deep measurement keeps at most kMostBScanDepths values a line, each the mean of its points'
// powers, so that the image's memory stays bounded.
TEST(BScanOfTheState, KeepsABoundedNumberOfDepthsALine) {
  TestSimulation t;
  Simulation& s = t.sim;
  Set(s, "materialDepth", 2000);
  s.SetWavelength(500);
  s.SetBandwidth(400);
  ASSERT_GT(s.m_measureCount, kMostBScanDepths);
  EXPECT_LE(BScanDepths(s), kMostBScanDepths);
  EXPECT_GE(BScanDepths(s) * BScanDepthGroup(s), s.m_measureCount);
  Set(s, "lateralPositions", 64);
  Set(s, "bScan", 1);
  EXPECT_EQ(s.m_bScanImage.size(), static_cast<size_t>(64 * BScanDepths(s)));
}
}  // namespace
