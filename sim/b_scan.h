// The live B-scan: a Gaussian beam scanned across the phantom, each line's A-scan measured by the
// state's own measurement (every effect included), the image kept in dB.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "sim/phantom.h"

class Simulation;

// The most depth values a line keeps: a deeper measurement's powers are averaged over neighbours
// into at most this many, so that 512 lines of the deepest state stay a few megabytes.
constexpr int kMostBScanDepths = 2048;
// The dB value of a measured power of zero, so that no infinity reaches the image.
constexpr double kBScanFloorDb = -300;

// How many measured points each of a line's depth values averages, and how many values a line has.
int BScanDepthGroup(const Simulation& s);
int BScanDepths(const Simulation& s);

// The lateral position (m) of line `line` of the state's B-scan, at the middle of its share.
double LinePosition(const Simulation& s, int line);

// The beam's weight on the field a scatterer at lateral offset dx and depth z (m) sends back
// into the measurement.
double BeamWeight(const Simulation& s, double dx, double z);

// The material one line sees: the phantom's scatterers near the beam at lateral position x (m),
// weighted by the beam, summed on the material's depth samples as interleaved amplitudes.
std::vector<double> LineMaterial(const Simulation& s, const Phantom& phantom, double x);

// Measures the lines of a state's B-scan over its phantom on the thread pool. Each thread has a
// simulation of its own with the state's controls and sums, which measures a line's material as
// the state measures its own; each line's noise has a seed of its own drawn from the state's.
class BScanner {
 public:
  BScanner();
  ~BScanner();
  BScanner(const BScanner&) = delete;
  BScanner& operator=(const BScanner&) = delete;

  // Ready for the state as it is now (which must outlive the measuring): the phantom is drawn
  // again only where the material depth or the density changed.
  void Prepare(const Simulation& s);
  // The same over a phantom of the caller's.
  void Prepare(const Simulation& s, Phantom phantom);
  // Measures lines first .. last - 1 into `image`, BScanDepths values per line from line 0 on.
  void MeasureLines(int first, int last, float* image);

 private:
  struct Worker;
  void MeasureLine(Worker& worker, int line, float* out) const;

  const Simulation* m_state = nullptr;
  std::shared_ptr<const Phantom> m_phantom;
  std::array<double, 2> m_phantomInputs{};
  unsigned m_seed = 0;
  // Counts the Prepare calls, so that a worker copies the state again once after each.
  int m_generation = 0;
  std::vector<std::unique_ptr<Worker>> m_workers;
};

// Measures lines of the armed B-scan until the scan's slice time has passed, then asks for a
// repaint: as the window and the page run it while idle, so that the 1-D graphs stay live.
void MeasureBScanSlice(Simulation& sim);
