#include "bench/machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "sim/engine/phase_kernels.h"
#include "sim/threads.h"

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // The value starts two characters past the colon: "model name : X" gives "X".
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  // Also reached when the file cannot be opened.
  return "unknown processor";
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

void PrintMachine() {
  std::printf("%s, %d processors for the sums; kernels this processor runs:", CpuModel().c_str(),
              SumThreads());
  for (const PhaseKernel* kernel : RunnablePhaseKernels()) std::printf(" %s", kernel->name);
  std::printf(" (the program uses %s); load average %.1f\n", WidestPhaseKernel().name,
              LoadAverage());
}
