#include "sim/b_scan.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "sim/controls.h"
#include "sim/engine/elementary.h"
#include "sim/recording_view.h"
#include "sim/scan_slice.h"
#include "sim/simulation.h"
#include "sim/threads.h"

namespace {
constexpr double kMicron = 1e-6;
constexpr double kNanometre = 1e-9;
constexpr double kPi = 3.141592653589793;
// Beyond this many beam radii a scatterer's weight, e^(-2 * 3^2), is below 2e-8.
constexpr double kBeamReach = 3;

// The focus lies halfway down the material.
double FocusDepth(const Simulation& s) {
  return s.m_materialDepth * kMicron / 2;
}

// The Rayleigh range pi w0^2 / lambda, lambda the centre wavelength inside the material.
double RayleighRange(const Simulation& s) {
  const double w0 = s.m_beamWaist * kMicron;
  return kPi * w0 * w0 * s.m_refractiveIndex / (s.m_wavelength * kNanometre);
}

// The beam's radius at depth z: w0 sqrt(1 + ((z - zf) / zR)^2).
double BeamRadius(const Simulation& s, double z) {
  const double t = (z - FocusDepth(s)) / RayleighRange(s);
  return s.m_beamWaist * kMicron * std::sqrt(1 + t * t);
}

// A seed of the line's own from the state's, so that no two lines draw the same noise.
unsigned LineSeed(unsigned seed, int line) {
  return seed ^ (0x9E3779B9u * static_cast<unsigned>(line + 1));
}
}  // namespace

int BScanDepthGroup(const Simulation& s) {
  return std::max(1, (s.m_measureCount + kMostBScanDepths - 1) / kMostBScanDepths);
}

int BScanDepths(const Simulation& s) {
  const int group = BScanDepthGroup(s);
  return (s.m_measureCount + group - 1) / group;
}

double LinePosition(const Simulation& s, int line) {
  return (line + 0.5) * kPhantomWidth / s.m_lateralPositions;
}

// The beam's field at the focus is e^(-r^2 / w0^2); off the focus it spreads to radius w(z) and
// its amplitude on the axis falls as w0 / w(z), its power staying the same. A scatterer is lit by
// that field and its light reaches the measurement through the same mode (the fibre's, in a
// confocal system), so its field there is scaled by the square: (w0 / w)^2 e^(-2 dx^2 / w^2). A
// point's image at the focus thus has the power profile e^(-4 dx^2 / w0^2) across the scan, of
// FWHM w0 sqrt(ln 2). The phases of the curved wavefront are left out: the scatterers' own phases
// are random.
double BeamWeight(const Simulation& s, double dx, double z) {
  const double w = BeamRadius(s, z);
  const double narrowing = s.m_beamWaist * kMicron / w;
  return narrowing * narrowing * Exp(-2 * dx * dx / (w * w));
}

std::vector<double> LineMaterial(const Simulation& s, const Phantom& phantom, double x) {
  std::vector<double> material(2 * static_cast<size_t>(s.m_materialCount), 0.0);
  if (s.m_materialCount == 0) return material;
  // The beam is widest at the end of the material further from the focus.
  const double widest = BeamRadius(s, 0);
  const double reach = kBeamReach * widest;
  const auto first =
      std::lower_bound(phantom.scatterers.begin(), phantom.scatterers.end(), x - reach,
                       [](const Scatterer& p, double at) { return p.x < at; });
  for (auto p = first; p != phantom.scatterers.end() && p->x <= x + reach; ++p) {
    const double weight = BeamWeight(s, p->x - x, p->z);
    const long j =
        std::clamp(std::lround(p->z / s.m_depthStep), 0L, static_cast<long>(s.m_materialCount) - 1);
    material[2 * j] += weight * p->re;
    material[2 * j + 1] += weight * p->im;
  }
  return material;
}

struct BScanner::Worker {
  RecordingView view;
  Simulation sim{view};
  int generation = -1;
};

BScanner::BScanner() = default;
BScanner::~BScanner() = default;

void BScanner::Prepare(const Simulation& s) {
  const std::array<double, 2> inputs = {s.m_materialDepth, s.m_scattererDensity};
  if (!m_phantom || inputs != m_phantomInputs) {
    m_phantom = std::make_shared<const Phantom>(MakePhantom(s));
    m_phantomInputs = inputs;
  }
  m_state = &s;
  m_seed = s.LastMeasurementSeed();
  ++m_generation;
}

void BScanner::Prepare(const Simulation& s, Phantom phantom) {
  m_phantom = std::make_shared<const Phantom>(std::move(phantom));
  // Whatever the next Prepare of the state's own finds, it draws the state's phantom.
  m_phantomInputs = {-1, -1};
  m_state = &s;
  m_seed = s.LastMeasurementSeed();
  ++m_generation;
}

void BScanner::MeasureLines(int first, int last, float* image) {
  const int threads = std::min(SumThreads(), last - first);
  while (static_cast<int>(m_workers.size()) < threads) {
    m_workers.push_back(std::make_unique<Worker>());
  }
  const int depths = BScanDepths(*m_state);
  ParallelFor(threads, threads, [&](int t) {
    // Each line's sums run on its own thread, the lines side by side.
    const OnThisThread alone;
    Worker& worker = *m_workers[t];
    if (worker.generation != m_generation) {
      for (const Control& control : Controls()) CopyControlField(control, *m_state, worker.sim);
      worker.sim.ChooseSums(m_state->Sums());
      worker.sim.UpdateSampling();
      worker.sim.UpdatePulse();
      worker.generation = m_generation;
    }
    for (int line = first + t; line < last; line += threads) {
      MeasureLine(worker, line, image + static_cast<size_t>(line) * depths);
    }
  });
}

void BScanner::MeasureLine(Worker& worker, int line, float* out) const {
  Simulation& sim = worker.sim;
  sim.MeasureMaterial(LineMaterial(sim, *m_phantom, LinePosition(sim, line)),
                      LineSeed(m_seed, line));
  const std::vector<double>& power = sim.m_measuredScatter;
  const int group = BScanDepthGroup(sim);
  const int count = static_cast<int>(power.size());
  for (int d = 0; d * group < count; ++d) {
    const int end = std::min(count, (d + 1) * group);
    double sum = 0;
    for (int m = d * group; m < end; ++m) sum += power[m];
    const double mean = sum / (end - d * group);
    out[d] = static_cast<float>(mean > 0 ? std::max(10 * std::log10(mean), kBScanFloorDb)
                                         : kBScanFloorDb);
  }
}

void MeasureBScanSlice(Simulation& sim) {
  const auto end = std::chrono::steady_clock::now() + kScanSliceTime;
  sim.MeasureBScanLines([end] { return std::chrono::steady_clock::now() < end; });
}
