#include "bench/sum_path.h"

#include "sim/engine/phase_transform.h"

std::string WhatRan(const Path& path, const Simulation& s, bool spectral) {
  const std::string kernel = path.kernel ? path.kernel->name : WidestPhaseKernel().name;
  if (path.sums == SumsPath::kTransform) return "transform";
  if (path.sums == SumsPath::kAutomatic && spectral &&
      TransformPays(s.m_materialCount, s.m_spectrumCount)) {
    return "transform";
  }
  return kernel;
}

std::vector<Path> Paths(bool withTransform) {
  std::vector<Path> paths;
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) {
    paths.push_back({std::string("direct ") + kernel->name, SumsPath::kDirect, kernel});
  }
  if (withTransform) paths.push_back({"transform", SumsPath::kTransform, nullptr});
  paths.push_back({"automatic", SumsPath::kAutomatic, nullptr});
  return paths;
}
