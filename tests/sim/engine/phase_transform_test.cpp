// The transform against the literal sums on made-up materials and spectra: the sizes and
// frequency spacings the controls cannot reach, down to one scatterer or one frequency.
#include <random>

#include "tests/sim/engine/sums_fixture.h"

namespace {
constexpr double kDepthStep = 1.625e-7;    // metres
constexpr double kOmega0 = 2.9e15;         // rad/s
constexpr double kLightSpeed = 3e8 / 1.4;  // m/s

struct Case {
  std::string name;
  int m;              // scatterers
  int n;              // frequencies
  double lowest;      // first frequency, as a multiple of kOmega0
  double highest;     // last frequency
  bool evenInLength;  // spaced evenly in 1/omega rather than in omega
  double a;           // attenuation per step
  double zRef;        // reference depth, metres
};

struct Fixture {
  explicit Fixture(const Case& c) : r(2 * c.m), z(c.m), omega(c.n), power(c.n) {
    std::mt19937 random(c.m * 7919 + c.n);
    std::uniform_real_distribution<double> phase(0, 6.283185307179586);
    for (int j = 0; j < c.m; ++j) {
      // A weak background with every seventh scatterer strong, as the material has features.
      const double size = j % 7 == 2 ? 1 : 0.03;
      const double p = phase(random);
      r[2 * j] = size * std::cos(p);
      r[2 * j + 1] = size * std::sin(p);
      z[j] = j * kDepthStep;
    }
    for (int k = 0; k < c.n; ++k) {
      const double f = c.n > 1 ? static_cast<double>(k) / (c.n - 1) : 0.5;
      omega[k] = kOmega0 * (c.evenInLength ? 1 / (1 / c.lowest + f * (1 / c.highest - 1 / c.lowest))
                                           : c.lowest + f * (c.highest - c.lowest));
      power[k] = std::exp(-4 * (omega[k] / kOmega0 - 1) * (omega[k] / kOmega0 - 1));
    }
  }
  SpectrumSamples Spectrum() const { return {omega.data(), power.data(), count()}; }
  MaterialSamples Material() const { return {r.data(), z.data(), static_cast<int>(z.size())}; }
  int count() const { return static_cast<int>(omega.size()); }
  std::vector<double> r;
  std::vector<double> z;
  std::vector<double> omega;
  std::vector<double> power;
};

const std::vector<Case> kCases = {
    {"one scatterer, one frequency", 1, 1, 1, 1, false, 1, 0},
    {"one scatterer, seven frequencies", 1, 7, 0.7, 1.3, true, 0.999, 2e-6},
    {"two scatterers, one frequency", 2, 1, 1.1, 1.1, false, 0.9, -1e-6},
    {"no scatterers", 0, 5, 0.7, 1.3, false, 1, 0},
    {"a few scatterers, many frequencies", 37, 1000, 0.5, 1.5, false, 1, 0},
    {"many scatterers, three frequencies, even in length", 1000, 3, 0.6, 1.6, true, 0.9995, 0},
    // The weights fall by 13 orders of magnitude; the reference lies inside the material.
    {"strong attenuation, shifted reference", 3000, 50, 0.8, 1.2, false, 0.99, 1.3e-4},
    // Zero and negative frequencies, several turns of phase between neighbouring scatterers.
    {"through zero frequency", 500, 301, -0.6, 5.2, false, 0.9999, 0},
    {"a frequency per scatterer, even in length", 4000, 4000, 0.55, 1.9, true, 0.9999, 0},
};
}  // namespace

TEST(TransformSums, MatchTheLiteralSumsOnMadeUpMaterialsAndSpectra) {
  const SumsChoice transform{SumsPath::kTransform};
  for (const Case& c : kCases) {
    const Fixture f(c);
    std::vector<double> fast(c.n);
    std::vector<double> literal(c.n);
    ScatterSpectrum(transform, f.Spectrum(), f.Material(), kLightSpeed, 0.7, fast.data());
    ScatterSpectrumLiteral(f.Spectrum(), f.Material(), kLightSpeed, 0.7, literal.data());
    ExpectCloseToPeak(fast, literal, c.name + ": scatter", 1e-10);
    InterferenceSpectrum(transform, f.Spectrum(), f.Material(), c.zRef, kLightSpeed, c.a,
                         fast.data());
    InterferenceSpectrumLiteral(f.Spectrum(), f.Material(), c.zRef, kLightSpeed, c.a,
                                literal.data());
    ExpectCloseToPeak(fast, literal, c.name + ": interference", 1e-10);
  }
}

// The two spectra made together share the transform's grids' time and the frequencies' window
// weights: on every path, with or without a reference of its own, each comes out with the bits
// it has made alone.
TEST(TransformSums, SpectraMadeTogetherAreThoseMadeApart) {
  for (const SumsPath path : {SumsPath::kTransform, SumsPath::kDirect, SumsPath::kLiteral}) {
    const SumsChoice sums{path};
    for (const Case& c : kCases) {
      const Fixture f(c);
      std::vector<double> scatter(c.n);
      std::vector<double> interference(c.n);
      ScatterAndInterferenceSpectra(sums, f.Spectrum(), f.Material(), c.zRef, kLightSpeed, 0.7, c.a,
                                    scatter.data(), interference.data());
      std::vector<double> alone(c.n);
      ScatterSpectrum(sums, f.Spectrum(), f.Material(), kLightSpeed, 0.7, alone.data());
      EXPECT_EQ(scatter, alone) << c.name << ", path " << static_cast<int>(path);
      InterferenceSpectrum(sums, f.Spectrum(), f.Material(), c.zRef, kLightSpeed, c.a,
                           alone.data());
      EXPECT_EQ(interference, alone) << c.name << ", path " << static_cast<int>(path);
    }
  }
}

// Windows of the material, as the time-domain scan sums them: the first term's depth and
// weight a^jLo come from the window's start.
TEST(TransformSums, MatchTheLiteralSumsOverWindowsOfTheMaterial) {
  const SumsChoice transform{SumsPath::kTransform};
  const Fixture f({"", 600, 120, 0.8, 1.2, false, 0, 0});
  const std::vector<std::pair<int, int>> windows = {{0, 599}, {5, 400}, {333, 333}, {598, 599}};
  for (const auto& [jLo, jHi] : windows) {
    const std::string what = std::to_string(jLo) + ".." + std::to_string(jHi);
    std::vector<double> fast(f.count());
    std::vector<double> literal(f.count());
    const double zMirror = (jLo + jHi) / 2 * kDepthStep;
    TdInterference(transform, f.Spectrum(), f.Material(), jLo, jHi, zMirror, kLightSpeed, 0.998,
                   fast.data());
    TdInterferenceLiteral(f.Spectrum(), f.Material(), jLo, jHi, zMirror, kLightSpeed, 0.998,
                          literal.data());
    ExpectCloseToPeak(fast, literal, what, 1e-10);
  }
}

// Past zero frequency the wavelength grid can put an element at an enormous frequency, whose
// phase keeps no digits: the sum stays finite and within its bound. An infinite frequency has no
// sum at all, in either form.
TEST(TransformSums, EnormousFrequenciesStayBoundedAndAnInfiniteOneHasNoSum) {
  const SumsChoice transform{SumsPath::kTransform};
  Fixture f({"", 300, 5, 0.8, 1.2, false, 1, 0});
  f.omega = {3e15, 7.3e22, -4.1e31, 1e300, INFINITY};
  double bound = 0;
  for (int j = 0; j < 300; ++j) bound += std::hypot(f.r[2 * j], f.r[2 * j + 1]);
  std::vector<double> fast(f.count());
  std::vector<double> literal(f.count());
  ScatterSpectrum(transform, f.Spectrum(), f.Material(), kLightSpeed, 1, fast.data());
  ScatterSpectrumLiteral(f.Spectrum(), f.Material(), kLightSpeed, 1, literal.data());
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::isfinite(fast[k])) << k;
    EXPECT_LE(fast[k], bound * bound * f.power[k] * (1 + 1e-9)) << k;
  }
  EXPECT_TRUE(std::isnan(fast[4]));
  EXPECT_TRUE(std::isnan(literal[4]));
}
