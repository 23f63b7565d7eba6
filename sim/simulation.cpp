#include "sim/simulation.h"

#include <algorithm>

#include "sim/b_scan.h"
#include "sim/controls.h"
#include "sim/random.h"
#include "sim/recording_view.h"
#include "sim/simulation_engine.h"
#include "sim/threads.h"

namespace {
constexpr int kBScanLinesPerThread = 8;
}  // namespace

Simulation::Simulation(SimulationView& view)
    : m_view(view), m_engine(std::make_unique<SimulationEngine>()) {}

// Defined here because the unique_ptr member needs TdScanKernel to be a complete type.
Simulation::~Simulation() = default;

void Simulation::Recompute() {
  UpdateSampling();
  PlanMeasureTransformAside();
  UpdatePulse();
  UpdateScatter();
  UpdateMeasurement();
  ArmBScan();
  m_computedInputs = CurrentInputs();
  ++m_recomputeCount;
}

std::vector<double> Simulation::CurrentInputs() const {
  std::vector<double> inputs;
  for (const Control& control : Controls()) {
    if (!control.display) inputs.push_back(ControlNumber(control, *this));
  }
  inputs.push_back(static_cast<double>(m_fixedSeed.has_value()));
  inputs.push_back(static_cast<double>(m_fixedSeed.value_or(0)));
  return inputs;
}

void Simulation::RestoreDefaults() {
  RecordingView view;
  const Simulation defaults(view);
  for (const Control& control : Controls()) CopyControlField(control, defaults, *this);
  Recompute();
}

void Simulation::RecomputeIfChanged() {
  if (!m_linkedInputs) {
    if (CurrentInputs() != m_computedInputs) Recompute();
    return;
  }
  // Where a Recompute would run, its first step does: it is all that a later change reads.
  if (CurrentInputs() == *m_linkedInputs) return;
  UpdateSampling();
  // 500 elements spread over wavelength give 2000 here; a time-domain state leaves the earlier
  // length standing.
  if (m_octType == 1) m_linkedWindowLength = MeasuredLength();
  m_linkedInputs = CurrentInputs();
}

void Simulation::ApplyTogether(const std::function<void()>& changes) {
  struct Deferral {
    explicit Deferral(Simulation& s) : sim(s) {
      sim.m_linkedInputs = sim.m_computedInputs;
      sim.m_linkedWindowLength.reset();
    }
    // Must run before the final RecomputeIfChanged, which would otherwise take the deferred branch
    // again; as a destructor it also runs when changes() throws.
    ~Deferral() { sim.m_linkedInputs.reset(); }
    Simulation& sim;
  };
  {
    const Deferral deferral(*this);
    changes();
  }
  RecomputeIfChanged();
  // Needed when the final state is time-domain, whose measurement makes no window.
  if (m_linkedWindowLength) KeepMeasureWindow(*m_linkedWindowLength);
  m_linkedWindowLength.reset();
}

void Simulation::ReleaseCurves() {
  for (std::vector<double>* curve :
       {&m_pulseAxis, &m_materialAxis, &m_measureAxis, &m_frequencyAxis, &m_measureWindow, &m_pulse,
        &m_pulseSpectrum, &m_scatter, &m_scatterSpectrum, &m_interferenceSpectrum,
        &m_measuredScatter, &m_resampled}) {
    std::vector<double>().swap(*curve);
  }
  m_engine->measureTransform.reset();
  m_engine->pulseTransforms.Clear();
  m_engine->measureTransforms.Clear();
  m_engine->measureChirps.Clear();
  m_engine->tdKernel.reset();
  std::vector<float>().swap(m_bScanImage);
  m_bScanLines = 0;
  m_bScanner.reset();
  m_computedInputs.clear();
}

void Simulation::ChooseSums(const SumsChoice& choice) {
  m_engine->sums = choice;
  // An armed scan's kernel was built for the choice before: the rest of the scan builds its own.
  m_engine->tdKernel.reset();
}

const SumsChoice& Simulation::Sums() const {
  return m_engine->sums;
}

void Simulation::ArmBScan() {
  m_bScanLines = 0;
  if (!m_bScan) {
    std::vector<float>().swap(m_bScanImage);
    m_bScanner.reset();
    return;
  }
  if (!m_bScanner) m_bScanner = std::make_unique<BScanner>();
  m_bScanner->Prepare(*this);
  const size_t size = static_cast<size_t>(m_lateralPositions) * BScanDepths(*this);
  // Lines of the state before stay in view until measured again, where they fit.
  if (m_bScanImage.size() != size) m_bScanImage.assign(size, static_cast<float>(kBScanFloorDb));
}

void Simulation::MeasureBScanLines(const std::function<bool()>& keepGoing) {
  if (!BScanPending()) return;
  while (BScanPending() && keepGoing()) {
    // A few lines a thread between the questions, so that waking the pool costs little.
    const int last =
        std::min(m_lateralPositions, m_bScanLines + kBScanLinesPerThread * SumThreads());
    m_bScanner->MeasureLines(m_bScanLines, last, m_bScanImage.data());
    m_bScanLines = last;
  }
  m_view.RequestRepaint();
}

void Simulation::RunBScanToEnd() {
  MeasureBScanLines([] { return true; });
}

void Simulation::MeasureMaterial(std::vector<double> scatter, unsigned seed) {
  m_scatter = std::move(scatter);
  m_materialInputs = MaterialInputs();
  SetMeasurementSeed(seed);
  UpdateScatter();
  UpdateMeasurement();
  RunScanToEnd();
}

unsigned Simulation::MeasurementSeed() const {
  return m_fixedSeed ? *m_fixedSeed : CalendarSeed();
}
