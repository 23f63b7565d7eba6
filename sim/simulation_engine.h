// What a simulation keeps of the numerical engine: its transforms, its scan's kernel, its random
// sequence and how its sums run. Only the core's own files include it; the front ends see the
// simulation through sim/simulation.h alone.
#pragma once

#include <memory>

#include "sim/engine/backward_fft.h"
#include "sim/engine/chirp_dft.h"
#include "sim/engine/sums.h"
#include "sim/engine/td_scan_kernel.h"
#include "sim/random.h"

struct SimulationEngine {
  // The spectral-domain measurement's transform (buffer and plan together).
  std::shared_ptr<BackwardFft> measureTransform;
  // The transforms of the last few lengths, so that a drag back over a size plans nothing.
  RecentBackwardFfts pulseTransforms{4};
  RecentBackwardFfts measureTransforms{4};
  RecentChirps measureChirps{2};
  // The armed scan's kernel, built by its first slice and dropped when the scan ends or is armed
  // again, so that slices of a scan share it.
  std::unique_ptr<TdScanKernel> tdKernel;
  // The material's phases and the measurement's noise.
  RandomGenerator random;
  SumsChoice sums;
};
