// Times the fast and the literal sums on the same inputs in one run: whole recomputations, whole
// time-domain scans and the sums alone. Prints per case the median of each form, their ratio and
// the largest deviation of the fast result relative to the peak of the literal curve.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "headless_view.h"
#include "simulation.h"
#include "sum_threads.h"
#include "sums.h"
#include "td_scan_kernel.h"
#include "timing.h"

namespace {

using Setup = std::function<void(Simulation&)>;

// Fast forms get up to 51 runs in 2 s; literal ones up to 5 runs in 6 s, at least one.
constexpr int kFastRuns = 51;
constexpr double kFastBudget = 2;
constexpr int kLiteralRuns = 5;
constexpr double kLiteralBudget = 6;

struct Bench {
  Bench() : sim(view) { sim.SetMeasurementSeed(1); }
  HeadlessView view;
  Simulation sim;
  SpectrumSamples Spectrum() const {
    return {sim.m_frequencyAxis.data(), sim.m_pulseSpectrum.data(), sim.m_spectrumCount};
  }
  MaterialSamples Material() const {
    return {sim.m_scatter.data(), sim.m_materialAxis.data(), sim.m_materialCount};
  }
};

std::string Milliseconds(const Timing& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%10.3f ms (%2d)", t.median * 1e3, t.runs);
  return text;
}

void PrintHeader() {
  std::printf("%-56s %18s %18s %9s %10s\n", "case", "fast median (runs)", "literal (runs)", "ratio",
              "dev/peak");
}

void PrintRow(const std::string& name, const Timing& fast, const Timing& literal, double deviation,
              const char* mark = "") {
  std::printf("%-56s %18s %18s%1s %8.0fx %10.1e\n", name.c_str(), Milliseconds(fast).c_str(),
              Milliseconds(literal).c_str(), mark, literal.median / fast.median, deviation);
}

void PrintSizes(const Simulation& s) {
  std::printf("  M = %d, N = %d, K = %d, pulse %d\n", s.m_materialCount, s.m_spectrumCount,
              s.m_measureCount, s.m_pulseCount);
}

double WorstDeviation(const std::vector<std::vector<double>>& fast,
                      const std::vector<std::vector<double>>& literal) {
  double worst = 0;
  for (size_t i = 0; i < fast.size(); ++i) {
    worst = std::max(worst, DeviationFromPeak(fast[i], literal[i]));
  }
  return worst;
}

std::vector<std::vector<double>> SpectralCurves(const Simulation& s) {
  return {s.m_scatterSpectrum, s.m_interferenceSpectrum, s.m_measuredScatter};
}

// A whole Recompute; the deviation is the worst of the scatter spectrum, the interference
// spectrum and the measured scatter.
void RecomputeCase(const std::string& name, const Setup& setup) {
  Bench b;
  setup(b.sim);
  auto recompute = [&] { b.sim.Recompute(); };
  const Timing fast = Median([] {}, recompute, kFastRuns, kFastBudget);
  const auto fastCurves = SpectralCurves(b.sim);
  UseLiteralSums(true);
  const Timing literal = Median([] {}, recompute, kLiteralRuns, kLiteralBudget);
  UseLiteralSums(false);
  PrintRow(name + ": Recompute", fast, literal, WorstDeviation(fastCurves, SpectralCurves(b.sim)));
  PrintSizes(b.sim);
}

// The two spectral sums alone, on the state's arrays.
void SumsCase(const std::string& name, const Setup& setup) {
  Bench b;
  setup(b.sim);
  const Simulation& s = b.sim;
  std::vector<double> fast(s.m_spectrumCount);
  std::vector<double> literal(s.m_spectrumCount);
  const Timing fastScatter = Median([] {},
                                    [&] {
                                      ScatterSpectrum(b.Spectrum(), b.Material(), s.m_lightSpeed,
                                                      s.m_materialStepGain, fast.data());
                                    },
                                    kFastRuns, kFastBudget);
  const Timing literalScatter =
      Median([] {},
             [&] {
               ScatterSpectrumLiteral(b.Spectrum(), b.Material(), s.m_lightSpeed,
                                      s.m_materialStepGain, literal.data());
             },
             kLiteralRuns, kLiteralBudget);
  PrintRow(name + ": ScatterSpectrum", fastScatter, literalScatter,
           DeviationFromPeak(fast, literal));
  const Timing fastInterference =
      Median([] {},
             [&] {
               InterferenceSpectrum(b.Spectrum(), b.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                                    s.m_materialStepGain, fast.data());
             },
             kFastRuns, kFastBudget);
  const Timing literalInterference =
      Median([] {},
             [&] {
               InterferenceSpectrumLiteral(b.Spectrum(), b.Material(), s.m_measureAxis[0],
                                           s.m_lightSpeed, s.m_materialStepGain, literal.data());
             },
             kLiteralRuns, kLiteralBudget);
  PrintRow(name + ": InterferenceSpectrum", fastInterference, literalInterference,
           DeviationFromPeak(fast, literal));
}

// The time-domain sum alone, at the mirror point in the middle of the scan.
void TdSumCase(const std::string& name, const Setup& setup) {
  Bench b;
  setup(b.sim);
  const Simulation& s = b.sim;
  const int h = s.m_pulseCount / 2;
  const int c = s.m_measureCount / 2;
  const int jLo = std::max(c - h, 0);
  const int jHi = std::min(c + h, s.m_materialCount - 1);
  std::vector<double> fast(s.m_spectrumCount);
  std::vector<double> literal(s.m_spectrumCount);
  const Timing fastSum =
      Median([] {},
             [&] {
               TdInterference(b.Spectrum(), b.Material(), jLo, jHi, s.m_measureAxis[c],
                              s.m_lightSpeed, s.m_materialStepGain, fast.data());
             },
             kFastRuns, kFastBudget);
  const Timing literalSum =
      Median([] {},
             [&] {
               TdInterferenceLiteral(b.Spectrum(), b.Material(), jLo, jHi, s.m_measureAxis[c],
                                     s.m_lightSpeed, s.m_materialStepGain, literal.data());
             },
             kLiteralRuns, kLiteralBudget);
  PrintRow(name + ": TdInterference", fastSum, literalSum, DeviationFromPeak(fast, literal));
}

// A whole scan, RunScanToEnd after an untimed Recompute; the deviation is the worst of the
// smoothed curve and the last interference spectrum (same noise seed for both forms).
void ScanCase(const std::string& name, const Setup& setup) {
  Bench b;
  setup(b.sim);
  auto recompute = [&] { b.sim.Recompute(); };
  auto scan = [&] { b.sim.RunScanToEnd(); };
  const Timing fast = Median(recompute, scan, kFastRuns, kFastBudget);
  const std::vector<std::vector<double>> fastCurves = {b.sim.m_measuredScatter,
                                                       b.sim.m_interferenceSpectrum};
  UseLiteralSums(true);
  const Timing literal = Median(recompute, scan, kLiteralRuns, kLiteralBudget);
  UseLiteralSums(false);
  PrintRow(name + ": scan", fast, literal,
           WorstDeviation(fastCurves, {b.sim.m_measuredScatter, b.sim.m_interferenceSpectrum}));
  PrintSizes(b.sim);
}

// A scan too long for the literal sums: the fast scan is timed whole; the literal one from
// `points` points spread over the scan, scaled by the scan's total number of terms. The deviation
// compares the noiseless D_c of both at those points, relative to the peak of the whole
// noiseless curve, and their interference spectra.
void ExtrapolatedScanCase(const std::string& name, const Setup& setup, int points) {
  Bench b;
  setup(b.sim);
  const Simulation& s = b.sim;
  const Timing fast =
      Median([&] { b.sim.Recompute(); }, [&] { b.sim.RunScanToEnd(); }, kFastRuns, kFastBudget);

  const int n = s.m_spectrumCount;
  const int h = s.m_pulseCount / 2;
  const int m = s.m_materialCount;
  auto window = [&](int c) { return std::max(0, std::min(c + h, m - 1) - std::max(c - h, 0) + 1); };
  const TdScanKernel kernel(b.Spectrum(), b.Material(), h, s.m_depthStep, s.m_lightSpeed,
                            s.m_materialStepGain);
  double peak = 0;
  double allTerms = 0;
  for (int c = 0; c < s.m_measureCount; ++c) {
    const double mean = kernel.TotalInterference(c) / n;
    peak = std::max(peak, mean * mean);
    allTerms += static_cast<double>(n) * window(c);
  }

  std::vector<double> literal(n);
  std::vector<double> fastSpectrum(n);
  double literalSeconds = 0;
  double subsetTerms = 0;
  double deviation = 0;
  for (int p = 0; p < points; ++p) {
    const int c = static_cast<int>((p + 0.5) * s.m_measureCount / points);
    const int jLo = std::max(c - h, 0);
    const int jHi = std::min(c + h, m - 1);
    const Timing t =
        Median([] {},
               [&] {
                 TdInterferenceLiteral(b.Spectrum(), b.Material(), jLo, jHi, s.m_measureAxis[c],
                                       s.m_lightSpeed, s.m_materialStepGain, literal.data());
               },
               1, 0);
    literalSeconds += t.median;
    subsetTerms += static_cast<double>(n) * window(c);
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += literal[k];
    const double fastMean = kernel.TotalInterference(c) / n;
    deviation = std::max(deviation, std::fabs(fastMean * fastMean - (sum / n) * (sum / n)) / peak);
    TdInterference(b.Spectrum(), b.Material(), jLo, jHi, s.m_measureAxis[c], s.m_lightSpeed,
                   s.m_materialStepGain, fastSpectrum.data());
    deviation = std::max(deviation, DeviationFromPeak(fastSpectrum, literal));
  }
  const Timing literalScan = {literalSeconds / subsetTerms * allTerms, 1};
  PrintRow(name + ": scan", fast, literalScan, deviation, "*");
  PrintSizes(s);
  std::printf("  * literal extrapolated from %d of %d points (%.2e of %.2e terms, %.1f s)\n",
              points, s.m_measureCount, subsetTerms, allTerms, literalSeconds);
}

// Too large for the literal sums: the fast Recompute is timed, and both spectral sums are
// checked against the literal ones at `samples` frequencies spread over the spectrum, relative
// to the peak of the whole fast curve.
void SampledCase(const std::string& name, const Setup& setup, int samples) {
  Bench b;
  setup(b.sim);
  const Simulation& s = b.sim;
  const Timing fast = Median([] {}, [&] { b.sim.Recompute(); }, 5, kFastBudget);
  const int n = s.m_spectrumCount;
  std::vector<double> omega(samples);
  std::vector<double> power(samples);
  for (int p = 0; p < samples; ++p) {
    const int k = static_cast<int>((p + 0.5) * n / samples);
    omega[p] = s.m_frequencyAxis[k];
    power[p] = s.m_pulseSpectrum[k];
  }
  const SpectrumSamples subset{omega.data(), power.data(), samples};
  std::vector<double> fastScatter(n);
  std::vector<double> fastInterference(n);
  ScatterSpectrum(b.Spectrum(), b.Material(), s.m_lightSpeed, s.m_materialStepGain,
                  fastScatter.data());
  InterferenceSpectrum(b.Spectrum(), b.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                       s.m_materialStepGain, fastInterference.data());
  std::vector<double> literalScatter(samples);
  std::vector<double> literalInterference(samples);
  const auto start = std::chrono::steady_clock::now();
  ScatterSpectrumLiteral(subset, b.Material(), s.m_lightSpeed, s.m_materialStepGain,
                         literalScatter.data());
  InterferenceSpectrumLiteral(subset, b.Material(), s.m_measureAxis[0], s.m_lightSpeed,
                              s.m_materialStepGain, literalInterference.data());
  const std::chrono::duration<double> literalSeconds = std::chrono::steady_clock::now() - start;
  auto deviation = [&](const std::vector<double>& fastCurve, const std::vector<double>& literal) {
    double peak = 0;
    for (double v : fastCurve) peak = std::max(peak, std::fabs(v));
    double worst = 0;
    for (int p = 0; p < samples; ++p) {
      const int k = static_cast<int>((p + 0.5) * n / samples);
      worst = std::max(worst, std::fabs(fastCurve[k] - literal[p]) / peak);
    }
    return worst;
  };
  const Timing literal = {literalSeconds.count() * n / samples, 1};
  PrintRow(name + ": Recompute", fast, literal,
           std::max(deviation(fastScatter, literalScatter),
                    deviation(fastInterference, literalInterference)),
           "*");
  PrintSizes(s);
  std::printf(
      "  * both sums literal at %d of %d frequencies (%.1f s), scaled to all; the rest of\n"
      "    Recompute not included on the literal side\n",
      samples, n, literalSeconds.count());
}

void Defaults(Simulation& s) {
  s.Recompute();
}

void Freq(Simulation& s) {
  s.Recompute();
  s.SetSpreadOver(1);
}

void WorstSpectral(Simulation& s) {
  s.Recompute();
  s.SetWavelength(500);
  s.SetBandwidth(400);
  s.SetMaterialDepth(2000);
}

void WorstSpectralTissue(Simulation& s) {
  WorstSpectral(s);
  s.SetRefractiveIndex("1.4");
}

void DefaultScan(Simulation& s) {
  s.Recompute();
  s.SetOctType(0);
}

void WorstScan(Simulation& s) {
  s.Recompute();
  s.SetOctType(0);
  s.SetWavelength(2000);
  s.SetBandwidth(10);
  s.SetMaterialDepth(2000);
}

// The element link run backwards from a narrow span, then the span widened.
void LargestElementCount(Simulation& s) {
  s.Recompute();
  s.SetLinkCcdSpan(0);
  s.SetCcdSpan(10);
  s.SetCcdElements(2000);
  s.SetCcdSpan(800);
}
}  // namespace

int main() {
  std::printf("threads %d of %u cores; medians of repeated runs, run counts in brackets\n\n",
              SumThreads(), std::thread::hardware_concurrency());
  PrintHeader();
  RecomputeCase("defaults, &Length", Defaults);
  RecomputeCase("defaults, &Freq", Freq);
  SumsCase("defaults", Defaults);
  RecomputeCase("500 nm, 400 nm, 2000 um, n 1", WorstSpectral);
  SumsCase("500 nm, 400 nm, 2000 um, n 1", WorstSpectral);
  RecomputeCase("500 nm, 400 nm, 2000 um, n 1.4", WorstSpectralTissue);
  ScanCase("time domain, defaults", DefaultScan);
  TdSumCase("time domain, defaults", DefaultScan);
  ExtrapolatedScanCase("time domain, 2000 nm, 10 nm, 2000 um", WorstScan, 8);
  TdSumCase("time domain, 2000 nm, 10 nm, 2000 um", WorstScan);
  SampledCase("elements linked from span 10 to 800 THz", LargestElementCount, 64);
  return 0;
}
