#include "sim/engine/phase_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

#include "sim/engine/backward_fft.h"
#include "sim/engine/elementary.h"
#include "sim/engine/semicircle_kernel.h"
#include "sim/engine/wide.h"
#include "sim/threads.h"

namespace {
// The transform's cost in terms of the direct kernel at the width of AVX2: the terms m n it does
// in the time the transform takes for its fixed work, per scatterer and per frequency
// (bench/sums_bench.cpp times both forms over a table of sizes).
constexpr double kFixedTerms = 4e3;
constexpr double kTermsPerScatterer = 40;
constexpr double kTermsPerFrequency = 120;
// Frequencies, or grid points to fill, one thread should have before another is worth waking.
constexpr int kFrequenciesPerThread = 4096;
constexpr int kGridPointsPerThread = 16384;
// Frequencies handed to a thread at a time.
constexpr int kFrequencyBlock = 256;
// Scatterers whose weights a^i are multiplied up from one exact power; grid points filled at a
// time.
constexpr int kWeightBlock = 4096;
constexpr int kWidth = SemicircleKernel::kWidth;
constexpr double kOversampling = SemicircleKernel::kOversampling;
// Grid points before the first one that the window around a position past it reaches.
constexpr int kBefore = kWidth / 2 - 1;

const SemicircleKernel& Kernel() {
  static const SemicircleKernel kernel;
  return kernel;
}

constexpr double kTwoPi = 6.283185307179586;
// The phase of the deepest scatterer is M times a frequency's phase step, so the step is carried
// Wide, with more than 16 digits. 1 / (2 pi):
constexpr Wide kInverseTwoPi = {0.15915494309189535, -9.839338337591243e-18};

// The smallest power of two at least `least`: FFTW plans those at once, where other lengths
// cost it as long as the transform itself.
int GridLength(int least) {
  int n = 1;
  while (n < least) n *= 2;
  return n;
}

// Where a frequency's phase falls on the grid: the first of the w points its window covers and
// how far past the point under it the phase lies; not finite for an infinite frequency.
struct GridPosition {
  long long start;
  double fraction;
  bool finite;
};

// What the sums at a set of frequencies need of the grid that does not depend on the material's
// amplitudes or weights: each frequency's place on the grid and its turn back, c - e s and
// s + e c for the turn's phase (its cosine c, sine s and the phase's low part e). Kept for the
// next call with the same frequencies and phases: the interference's sum after the scatter's, and
// both sums at every step of a drag of a feature, the attenuation or the noise.
struct FrequencyPlan {
  bool Fits(const SpectrumSamples& spectrum, const Wide& step, double turnStart, double turnSpeed,
            int modeShift) const {
    return step.hi == gridStep.hi && step.lo == gridStep.lo && turnStart == start &&
           turnSpeed == v && modeShift == centre &&
           std::equal(omega.begin(), omega.end(), spectrum.omega, spectrum.omega + spectrum.count);
  }

  std::vector<double> omega;
  Wide gridStep{0, 0};
  double start = 0;  // (z_jLo - zRef)
  double v = 0;
  int centre = 0;
  std::vector<GridPlace> places;
  std::vector<double> turns;  // interleaved
};

// A grid of n points: the spectrum that goes in, the FFTW plan, and the values that come out
// with w/2 - 1 points before the start and w/2 past the end for the wrap-around, so that every
// frequency reads w consecutive points; and the window's transform at every mode a grid of this
// length can hold.
class Grid {
 public:
  explicit Grid(int n)
      : m_length(n),
        m_spectrum(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * n))),
        m_values(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (n + kWidth - 1)))),
        m_plan(PlanFft(n, m_spectrum, m_values + kBefore, FFTW_BACKWARD)),
        m_phiHat(Kernel().FourierTransform(n, static_cast<int>(n / (2 * kOversampling)) + 2)) {}
  ~Grid() {
    DestroyFft(m_plan);
    fftw_free(m_values);
    fftw_free(m_spectrum);
  }
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  int Length() const { return m_length; }
  fftw_complex* Spectrum() { return m_spectrum; }
  const double* Values() const { return &m_values[0][0]; }
  const std::vector<double>& PhiHat() const { return m_phiHat; }
  // The plans of the last two sets of frequencies and phases: the two sums of a recomputation.
  std::vector<FrequencyPlan>& Plans() { return m_plans; }

  // The values from the spectrum, wrapped at both ends.
  void Transform() {
    fftw_execute(m_plan);
    std::copy(&m_values[m_length][0], &m_values[m_length + kBefore][0], &m_values[0][0]);
    std::copy(&m_values[kBefore][0], &m_values[2 * kBefore + 1][0],
              &m_values[m_length + kBefore][0]);
  }

 private:
  int m_length;
  fftw_complex* m_spectrum;
  fftw_complex* m_values;
  fftw_plan m_plan;
  std::vector<double> m_phiHat;
  std::vector<FrequencyPlan> m_plans = std::vector<FrequencyPlan>(2);
};

// The grids of the last few sizes, kept for the next calls: both sums of a recomputation, every
// recomputation that keeps the material's size, and a drag that goes back to a size share their
// plans, memory and window transforms. A grid taken is out of the list until it is kept again,
// so two threads never share one. Sums side by side on the pool's threads (a B-scan's lines)
// each keep theirs too.
constexpr int kKeptGrids = 3;
std::mutex g_gridMutex;
std::vector<std::unique_ptr<Grid>> g_grids;  // most recent first

std::unique_ptr<Grid> TakeGrid(int n) {
  {
    const std::lock_guard<std::mutex> lock(g_gridMutex);
    for (auto kept = g_grids.begin(); kept != g_grids.end(); ++kept) {
      if ((*kept)->Length() != n) continue;
      std::unique_ptr<Grid> grid = std::move(*kept);
      g_grids.erase(kept);
      return grid;
    }
  }
  return std::make_unique<Grid>(n);
}

void KeepGrid(std::unique_ptr<Grid> grid) {
  const std::lock_guard<std::mutex> lock(g_gridMutex);
  g_grids.insert(g_grids.begin(), std::move(grid));
  if (static_cast<int>(g_grids.size()) > std::max(kKeptGrids, 2 * SumThreads())) g_grids.pop_back();
}
}  // namespace

bool TransformPays(int m, int n) {
  return static_cast<double>(m) * n > kFixedTerms + kTermsPerScatterer * m + kTermsPerFrequency * n;
}

namespace {
// What the steps of one transform share: the sums' terms jLo .. jHi, their phase, and the mode
// of the first term.
struct Terms {
  const MaterialSamples& material;
  int jLo;
  int m;       // jHi - jLo + 1
  int centre;  // term jLo + i is mode i - centre
  double zRef;
  double v;
  double a;
  double imSign;       // -1 for the conjugate amplitudes and sums
  double firstWeight;  // a^jLo
};

// The grid's spectrum: each a^(j - jLo) r_j divided by the window's transform at its mode; zero at
// the modes between the highest and the lowest.
void FillGrid(Grid& grid, const Terms& t) {
  const int n = grid.Length();
  fftw_complex* spectrumIn = grid.Spectrum();
  const double* phiHat = grid.PhiHat().data();
  const double* r = t.material.scatter + 2 * t.jLo;
  const int blocks = (t.m + kWeightBlock - 1) / kWeightBlock;
  const int zeroBlocks = (n - t.m + kWeightBlock - 1) / kWeightBlock;
  const int threads = std::clamp(n / kGridPointsPerThread, 1, SumThreads());
  ParallelFor(blocks + zeroBlocks, threads, [&](int b) {
    if (b >= blocks) {
      const int first = t.m - t.centre + (b - blocks) * kWeightBlock;
      const int end = std::min(first + kWeightBlock, n - t.centre);
      std::fill(&spectrumIn[first][0], &spectrumIn[end][0], 0.0);
      return;
    }
    const int i0 = b * kWeightBlock;
    double weight = Pow(t.a, i0);  // a^i, multiplied up as the literal sums build it
    for (int i = i0; i < std::min(i0 + kWeightBlock, t.m); ++i) {
      const int mode = i - t.centre;
      const double f = weight / phiHat[std::abs(mode)];
      double* slot = spectrumIn[mode < 0 ? mode + n : mode];
      slot[0] = f * r[2 * i];
      slot[1] = f * r[2 * i + 1] * t.imSign;
      weight *= t.a;
    }
  });
}

// Runs task(k0, k1) for the frequencies k0 .. k1 - 1 of every block, handed to threads as they
// come free; each frequency is computed alone, so the result does not depend on the thread count.
void ForEachFrequencyBlock(int count, const std::function<void(int, int)>& task) {
  const int threads = std::clamp(count / kFrequenciesPerThread, 1, SumThreads());
  const int blocks = (count + kFrequencyBlock - 1) / kFrequencyBlock;
  ParallelFor(blocks, threads, [&](int b) {
    task(b * kFrequencyBlock, std::min(count, (b + 1) * kFrequencyBlock));
  });
}

// The grid position of the phase omega gridStep, reduced to one turn of the grid: whole points
// and the fraction.
GridPosition Locate(const Wide& gridStep, double omega, int n) {
  const Wide t = Times(gridStep, omega);
  if (!std::isfinite(t.hi)) return {0, 0, false};
  // Whole turns of the grid drop out first (fmod is exact), so that what is left fits an integer
  // however large the frequency; from 2^52 grid points on a double holds no fraction of a point,
  // and the phase no digit worth keeping.
  const double position = std::fabs(t.hi) < n ? t.hi : std::fmod(t.hi, n);
  double whole = std::floor(position);
  double fraction = (position - whole) + (std::fabs(t.hi) < 0x1p52 ? t.lo : 0);
  if (fraction < 0) {
    fraction += 1;
    whole -= 1;
  } else if (fraction >= 1) {
    fraction -= 1;
    whole += 1;
  }
  // n is a power of two: the mask wraps negative positions too.
  return {static_cast<long long>(whole) & (n - 1), fraction, true};
}

// One frequency's place on the grid and its turn in the plan.
void PlanFrequency(FrequencyPlan& plan, double omega, int n, int k) {
  const GridPosition at = Locate(plan.gridStep, omega, n);
  if (!at.finite) {
    // An infinite frequency has no phase, and its sum is undefined, as the literal one is: so is
    // its window, over the grid's first points.
    plan.places[k] = {0, std::nan("")};
    plan.turns[2 * k] = plan.turns[2 * k + 1] = 0;
    return;
  }
  plan.places[k] = {at.start, 2 * at.fraction - 1};
  double turns =
      static_cast<double>((plan.centre * at.start) & (n - 1)) + plan.centre * at.fraction;
  if (turns > n / 2) turns -= n;
  const Wide phase = ExactSum(turns * (kTwoPi / n), -(plan.start * omega / plan.v));
  const SineCosine e = SinCos(phase.hi);
  plan.turns[2 * k] = e.cos - phase.lo * e.sin;
  plan.turns[2 * k + 1] = e.sin + phase.lo * e.cos;
}

// The plan of the frequencies on this grid for these terms, kept from an earlier call or made:
// each frequency's position, and its turn back by the shift of the modes, centre x, which is
// 2 pi centre t / n (taken from the reduced position it stays within a turn and keeps the
// position's precision), then on by the first term's phase from its depth, as the literal sum
// computes every term's.
const FrequencyPlan& PlanFrequencies(Grid& grid, const SpectrumSamples& spectrum, const Terms& t) {
  const int n = grid.Length();
  const double* z = t.material.depth;
  const int last = t.material.count - 1;
  // The phase step between neighbouring scatterers, from the material's two ends; then grid
  // points per unit of frequency: a frequency's phase step dz omega / v, in turns of n.
  const Wide dz = last > 0 ? Over(ExactSum(z[last], -z[0]), last) : Wide{0, 0};
  const Wide gridStep = Over(Times(Times(dz, kInverseTwoPi), -n), t.v);
  const double start = z[t.jLo] - t.zRef;
  std::vector<FrequencyPlan>& plans = grid.Plans();
  for (size_t i = 0; i < plans.size(); ++i) {
    if (!plans[i].Fits(spectrum, gridStep, start, t.v, t.centre)) continue;
    std::rotate(plans.begin(), plans.begin() + i, plans.begin() + i + 1);
    return plans.front();
  }
  std::rotate(plans.begin(), plans.end() - 1, plans.end());
  FrequencyPlan& plan = plans.front();
  plan.omega.assign(spectrum.omega, spectrum.omega + spectrum.count);
  plan.gridStep = gridStep;
  plan.start = start;
  plan.v = t.v;
  plan.centre = t.centre;
  plan.places.resize(spectrum.count);
  plan.turns.resize(2 * static_cast<size_t>(spectrum.count));
  ForEachFrequencyBlock(spectrum.count, [&](int k0, int k1) {
    for (int k = k0; k < k1; ++k) PlanFrequency(plan, spectrum.omega[k], n, k);
  });
  return plan;
}

// Turns the sums of frequencies k0 .. k1 - 1 back by their plan's turns, weighted by the first
// term's a^jLo, and conjugates them where the amplitudes were.
void TurnBack(const FrequencyPlan& plan, const Terms& t, int k0, int k1, double* sums) {
  for (int k = k0; k < k1; ++k) {
    const double turnRe = t.firstWeight * plan.turns[2 * k];
    const double turnIm = t.firstWeight * plan.turns[2 * k + 1];
    const double re = sums[2 * k];
    const double im = sums[2 * k + 1];
    sums[2 * k] = turnRe * re - turnIm * im;
    sums[2 * k + 1] = (turnRe * im + turnIm * re) * t.imSign;
  }
}

// Each frequency's sum over each grid's modes, from the w grid values around its phase under the
// window, turned back: a block of frequencies at a time, while its sums are at hand.
void Interpolate(const PhaseKernel& kernel, const std::vector<std::unique_ptr<Grid>>& grids,
                 const FrequencyPlan& plan, const std::vector<Terms>& terms,
                 std::vector<std::vector<double>>& sums) {
  const double* values[kMostGrids];
  for (size_t g = 0; g < grids.size(); ++g) values[g] = grids[g]->Values();
  ForEachFrequencyBlock(static_cast<int>(plan.places.size()), [&](int k0, int k1) {
    double* out[kMostGrids];
    for (size_t g = 0; g < sums.size(); ++g) out[g] = sums[g].data() + 2 * k0;
    Kernel().WindowSums(kernel, values, static_cast<int>(grids.size()), plan.places.data() + k0,
                        k1 - k0, out);
    for (size_t g = 0; g < sums.size(); ++g) TurnBack(plan, terms[g], k0, k1, sums[g].data());
  });
}
}  // namespace

std::vector<std::vector<double>> TransformPhaseSumsTogether(const PhaseKernel& kernel,
                                                            const SpectrumSamples& spectrum,
                                                            const MaterialSamples& material,
                                                            int jLo, int jHi, double zRef, double v,
                                                            const std::vector<PhaseOf>& phases) {
  const int count = spectrum.count;
  std::vector<std::vector<double>> sums(phases.size(), std::vector<double>(2 * count, 0));
  if (jLo > jHi || count == 0 || phases.empty()) return sums;
  const int m = jHi - jLo + 1;
  const int n = GridLength(std::max(static_cast<int>(std::ceil(kOversampling * m)), 2 * kWidth));
  std::vector<Terms> terms;
  std::vector<std::unique_ptr<Grid>> grids;
  for (const PhaseOf& phase : phases) {
    // The modes run from -m/2 to about m/2, where the window's transform is largest and dividing
    // by it loses nothing. A sum whose phases turn forwards is the conjugate of the backward one
    // over the conjugate amplitudes: both signs take the frequencies' plan of the backward turn.
    terms.push_back({material, jLo, m, m / 2, zRef, v, phase.a, phase.sign > 0 ? -1.0 : 1.0,
                     Pow(phase.a, jLo)});
    grids.push_back(TakeGrid(n));
    FillGrid(*grids.back(), terms.back());
  }
  for (const std::unique_ptr<Grid>& grid : grids) grid->Transform();
  // The plan depends on the terms' places and phases alone, the same for every sum.
  const FrequencyPlan& plan = PlanFrequencies(*grids.front(), spectrum, terms.front());
  Interpolate(kernel, grids, plan, terms, sums);
  // The first grid, which keeps the plan, kept last: the next call takes it first again.
  for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid) KeepGrid(std::move(*grid));
  return sums;
}

std::vector<double> TransformPhaseSums(const PhaseKernel& kernel, const SpectrumSamples& spectrum,
                                       const MaterialSamples& material, int jLo, int jHi,
                                       double sign, double zRef, double v, double a) {
  return std::move(
      TransformPhaseSumsTogether(kernel, spectrum, material, jLo, jHi, zRef, v, {{sign, a}})
          .front());
}
