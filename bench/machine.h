// What a benchmark prints about the machine it ran on: the processor, its kernels and its load.
#pragma once

#include <string>

// The processor's model name from /proc/cpuinfo.
std::string CpuModel();
// The 1-minute load average, or -1 where the system gives none.
double LoadAverage();
// One line: the processor, the threads the sums may use, the kernels it runs and the load.
void PrintMachine();
