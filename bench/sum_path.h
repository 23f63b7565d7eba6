// One form of the sums forced for a benchmark, and what computed them.
#pragma once

#include <string>
#include <vector>

#include "sim/engine/phase_kernels.h"
#include "sim/engine/sums.h"
#include "sim/simulation.h"

// A direct kernel forced, the transform, or the program's own choice.
struct Path {
  std::string name;
  SumsPath sums;
  const PhaseKernel* kernel;  // nullptr: the widest runnable, as the program runs

  // What a simulation is told to run (Simulation::ChooseSums).
  SumsChoice Choice() const { return {sums, kernel}; }
};

// What ran on a path for a state: the kernel, and for the spectral sums of the automatic choice
// whether the transform took them.
std::string WhatRan(const Path& path, const Simulation& s, bool spectral);

// Every direct kernel this processor runs, forced; the transform where asked; the automatic choice.
std::vector<Path> Paths(bool withTransform);
