// Times the spectral sums on the direct kernel and on the transform, forced one after the other,
// at 1, 2 and all threads: whole recomputations per case, then the two forms alone over a table
// of sizes (where the automatic choice should switch), then the time-domain scan's kernel G(d).
// Every figure is a median; each row also gives the worst deviation from the literal sums
// relative to the peak of each curve (the literal sums at sampled frequencies where they would
// take too long). The direct kernel runs at the width of AVX2, as on most students' machines and
// as the automatic choice assumes, unless `--native` lets it run at the processor's own width.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "headless_view.h"
#include "phase_kernels.h"
#include "phase_sums.h"
#include "phase_transform.h"
#include "simulation.h"
#include "sum_threads.h"
#include "sums.h"
#include "timing.h"

namespace {

using Setup = std::function<void(Simulation&)>;

constexpr int kRuns = 21;
constexpr double kBudget = 1.5;

struct Bench {
  explicit Bench(const Setup& setup) : sim(view) {
    sim.SetMeasurementSeed(1);
    sim.Recompute();
    setup(sim);
  }
  HeadlessView view;
  Simulation sim;
  SpectrumSamples Spectrum() const {
    return {sim.m_frequencyAxis.data(), sim.m_pulseSpectrum.data(), sim.m_spectrumCount};
  }
  MaterialSamples Material() const {
    return {sim.m_scatter.data(), sim.m_materialAxis.data(), sim.m_materialCount};
  }
};

const char* PathName(SumsPath path) {
  switch (path) {
    case SumsPath::kDirect:
      return "direct";
    case SumsPath::kTransform:
      return "transform";
    case SumsPath::kLiteral:
      return "literal";
    default:
      return "automatic";
  }
}

double LoadAverage() {
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  return load;
}

// Both spectral sums at `samples` frequencies spread over the spectrum (all of them when there
// are fewer), on the path in use, against the literal sums there; relative to the whole curve.
double SumsDeviation(const Bench& b, int samples) {
  const Simulation& s = b.sim;
  const int n = s.m_spectrumCount;
  std::vector<double> scatter(n);
  std::vector<double> interference(n);
  ScatterSpectrum(b.Spectrum(), b.Material(), s.m_lightSpeed, s.m_materialStepGain, scatter.data());
  InterferenceSpectrum(b.Spectrum(), b.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                       s.m_materialStepGain, interference.data());
  std::vector<int> sampled;
  for (int p = 0; p < std::min(samples, n); ++p) {
    sampled.push_back(samples >= n ? p : static_cast<int>((p + 0.5) * n / samples));
  }
  std::vector<double> omega;
  std::vector<double> power;
  for (int k : sampled) {
    omega.push_back(s.m_frequencyAxis[k]);
    power.push_back(s.m_pulseSpectrum[k]);
  }
  const SpectrumSamples subset{omega.data(), power.data(), static_cast<int>(sampled.size())};
  std::vector<double> literalScatter(sampled.size());
  std::vector<double> literalInterference(sampled.size());
  ScatterSpectrumLiteral(subset, b.Material(), s.m_lightSpeed, s.m_materialStepGain,
                         literalScatter.data());
  InterferenceSpectrumLiteral(subset, b.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                              s.m_materialStepGain, literalInterference.data());
  auto deviation = [&](const std::vector<double>& fast, const std::vector<double>& literal) {
    double peak = 0;
    for (double v : fast) peak = std::max(peak, std::fabs(v));
    double worst = 0;
    for (size_t p = 0; p < sampled.size(); ++p) {
      worst = std::max(worst, std::fabs(fast[sampled[p]] - literal[p]));
    }
    return peak == 0 ? worst : worst / peak;
  };
  return std::max(deviation(scatter, literalScatter), deviation(interference, literalInterference));
}

// Whole recomputations on each fast path at 1, 2 and all threads. A direct Recompute longer
// than `directLimit` seconds is timed once, at all threads only.
void RecomputeCase(const std::string& name, const Setup& setup, int samples,
                   double directLimit = 1e9) {
  Bench b(setup);
  std::printf("%s: M = %d, N = %d\n", name.c_str(), b.sim.m_materialCount, b.sim.m_spectrumCount);
  const int all = std::thread::hardware_concurrency();
  const int threads[] = {1, 2, all};
  for (SumsPath path : {SumsPath::kDirect, SumsPath::kTransform, SumsPath::kAutomatic}) {
    const SumsPathScope scope(path);
    std::printf("  %-10s", PathName(path));
    bool tooSlow = false;
    for (int t : threads) {
      SetSumThreads(t);
      if (tooSlow && t != all) {
        std::printf("  %9s ms (%2d thr)", "-", t);
        continue;
      }
      const double load = LoadAverage();
      const Timing timing =
          Median([] {}, [&] { b.sim.Recompute(); }, tooSlow ? 1 : kRuns, tooSlow ? 0 : kBudget);
      if (path == SumsPath::kDirect && t == 1 && timing.median > directLimit) tooSlow = true;
      std::printf("  %9.3f ms (%2d thr, load %4.1f)", timing.median * 1e3, t, load);
    }
    SetSumThreads(all);
    std::printf("  dev/peak %.1e\n", SumsDeviation(b, samples));
  }
}

// The two fast forms of one sum alone on one thread, at m scatterers and n frequencies taken
// from the 500 nm, 400 nm, 2000 um setting (frequencies even in wavelength).
void SizeRow(const Bench& b, int m, int n) {
  const Simulation& s = b.sim;
  const int stride = std::max(1, s.m_spectrumCount / n);
  std::vector<double> omega(n);
  std::vector<double> power(n, 1);
  for (int k = 0; k < n; ++k) omega[k] = s.m_frequencyAxis[(k * stride) % s.m_spectrumCount];
  const SpectrumSamples spectrum{omega.data(), power.data(), n};
  const MaterialSamples material{s.m_scatter.data(), s.m_materialAxis.data(), m};
  const double a = s.m_materialStepGain;
  std::vector<double> direct;
  std::vector<double> transform;
  const Timing directTime = Median(
      [] {}, [&] { direct = PhaseSums(spectrum, material, 0, m - 1, -1, 0, s.m_lightSpeed, a); },
      kRuns, kBudget / 4);
  const Timing transformTime = Median([] {},
                                      [&] {
                                        transform = TransformPhaseSums(spectrum, material, 0, m - 1,
                                                                       -1, 0, s.m_lightSpeed, a);
                                      },
                                      kRuns, kBudget / 4);
  double peak = 0;
  double worst = 0;
  for (int i = 0; i < 2 * n; ++i) {
    peak = std::max(peak, std::fabs(direct[i]));
    worst = std::max(worst, std::fabs(direct[i] - transform[i]));
  }
  std::printf(
      "  M %6d N %6d  direct %9.3f ms  transform %8.3f ms  ratio %6.2f  %-9s  %.1e\n", m, n,
      directTime.median * 1e3, transformTime.median * 1e3, directTime.median / transformTime.median,
      m * static_cast<double>(n) > 0 && TransformPays(m, n) ? "transform" : "direct", worst / peak);
}

// G(d) = sum_k 2 S_k e^(i omega_k d dz / v) for d = 0..h, as the time-domain scan builds it
// (td_scan_kernel.cpp), on both forms; deviation relative to |G(0)|.
void ScanKernelCase(const std::string& name, const Setup& setup) {
  Bench b(setup);
  const Simulation& s = b.sim;
  const int n = s.m_spectrumCount;
  const int h = s.m_pulseCount / 2;
  std::vector<double> power(2 * n, 0);
  for (int k = 0; k < n; ++k) power[2 * k] = 2 * s.m_pulseSpectrum[k];
  std::vector<double> offsets(h + 1);
  for (int d = 0; d <= h; ++d) offsets[d] = d * s.m_depthStep;
  const SpectrumSamples spectrum{offsets.data(), nullptr, h + 1};
  const MaterialSamples material{power.data(), s.m_frequencyAxis.data(), n};
  std::vector<double> direct;
  std::vector<double> transform;
  const Timing directTime = Median(
      [] {}, [&] { direct = PhaseSums(spectrum, material, 0, n - 1, 1, 0, s.m_lightSpeed, 1); },
      kRuns, kBudget);
  const Timing transformTime = Median([] {},
                                      [&] {
                                        transform = TransformPhaseSums(spectrum, material, 0, n - 1,
                                                                       1, 0, s.m_lightSpeed, 1);
                                      },
                                      kRuns, kBudget);
  double worst = 0;
  for (int i = 0; i < 2 * (h + 1); ++i)
    worst = std::max(worst, std::fabs(direct[i] - transform[i]));
  std::printf("  %-32s N %5d, h %5d: direct %8.3f ms  transform %7.3f ms  ratio %6.1f  %.1e\n",
              name.c_str(), n, h, directTime.median * 1e3, transformTime.median * 1e3,
              directTime.median / transformTime.median, worst / std::hypot(direct[0], direct[1]));
}

void Freq(Simulation& s) {
  s.SetSpreadOver(1);
}

Setup Capped(double depth) {
  return [depth](Simulation& s) {
    s.SetWavelength(500);
    s.SetBandwidth(400);
    s.SetMaterialDepth(depth);
  };
}

void LargestElementCount(Simulation& s) {
  s.SetLinkCcdSpan(0);
  s.SetCcdSpan(10);
  s.SetCcdElements(2000);
  s.SetCcdSpan(800);
}

// The AVX2 kernel where the processor runs it, else the one in use.
const PhaseKernel& DirectKernel(bool native) {
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
    if (!native && std::string(kernel->name) == "AVX2") return *kernel;
  }
  return ActivePhaseKernel();
}
}  // namespace

int main(int argc, char** argv) {
  const bool native = argc > 1 && std::string(argv[1]) == "--native";
  const PhaseKernelScope direct(DirectKernel(native));
  std::printf(
      "%u cores; direct kernel %s; medians of up to %d runs; dev/peak against the literal sums\n\n",
      std::thread::hardware_concurrency(), ActivePhaseKernel().name, kRuns);
  std::printf("Recompute, both spectral sums and the rest of the chain:\n");
  RecomputeCase(
      "defaults, &Length", [](Simulation&) {}, 1 << 30);
  RecomputeCase("defaults, &Freq", Freq, 1 << 30);
  for (double depth : {300, 600, 1000}) {
    RecomputeCase("500 nm, 400 nm, " + std::to_string(static_cast<int>(depth)) + " um, n 1",
                  Capped(depth), 512);
  }
  RecomputeCase("500 nm, 400 nm, 2000 um, n 1", Capped(2000), 256);
  RecomputeCase("elements linked from span 10 to 800 THz", LargestElementCount, 16, 1);

  std::printf("\nOne sum alone, 1 thread; the automatic choice; direct against transform:\n");
  SetSumThreads(1);
  const Bench sizes(Capped(2000));
  for (int m : {20, 200, 1538, 16000}) {
    for (int n : {2, 20, 100, 296, 2000, 9522}) SizeRow(sizes, m, n);
  }
  SetSumThreads(std::thread::hardware_concurrency());

  std::printf("\nThe time-domain scan's kernel G(d), all threads:\n");
  ScanKernelCase("defaults", [](Simulation& s) { s.SetOctType(0); });
  ScanKernelCase("2000 nm, 10 nm, 2000 um", [](Simulation& s) {
    s.SetOctType(0);
    s.SetWavelength(2000);
    s.SetBandwidth(10);
    s.SetMaterialDepth(2000);
  });
  return 0;
}
