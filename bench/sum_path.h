// One form of the sums forced for a benchmark, and what computed them.
#pragma once

#include <memory>
#include <string>

#include "sim/engine/phase_kernels.h"
#include "sim/simulation.h"
#include "sim/engine/sums.h"

// A direct kernel forced, the transform, or the program's own choice.
struct Path {
  std::string name;
  SumsPath sums;
  const PhaseKernel* kernel;  // nullptr: the widest runnable, as the program runs
};

// Holds a path for as long as it lives.
class PathScope {
 public:
  explicit PathScope(const Path& path);

 private:
  SumsPathScope m_sums;
  std::unique_ptr<PhaseKernelScope> m_kernel;
};

// What ran on a path for a state: the kernel, and for the spectral sums of the automatic choice
// whether the transform took them.
std::string WhatRan(const Path& path, const Simulation& s, bool spectral);
