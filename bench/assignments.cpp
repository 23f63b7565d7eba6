/*
 * Applies whitespace-separated words in order, each to the state the previous one left, and exits
 * with status 1 at the first error; an empty string changes nothing.
 */
#include "bench/assignments.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "io/assignment.h"

void ApplyOrExit(Simulation& sim, SimulationView& view, const std::string& assignments) {
  std::istringstream words(assignments);
  for (std::string word; words >> word;) {
    if (const std::string error = ApplyAssignment(sim, view, word); !error.empty()) {
      std::fprintf(stderr, "%s: %s\n", word.c_str(), error.c_str());
      std::exit(1);
    }
  }
}
