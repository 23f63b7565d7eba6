#include "sim/work_limits.h"

#include <cstdio>
#include <vector>

double DeepestDepth(double depthStep) {
  return kMostMaterialSamples * depthStep * 1e6;
}

std::string LimitNote(const LimitsReached& reached, double materialDepth, double imagingDepth,
                      int ccdElements) {
  std::vector<std::string> parts;
  char text[96];
  if (reached.materialDepth) {
    std::snprintf(text, sizeof text, "material depth held at %.0f microns (%d samples)",
                  materialDepth, kMostMaterialSamples);
    parts.push_back(text);
  }
  if (reached.imagingDepth) {
    std::snprintf(text, sizeof text, "imaging depth held at %.0f microns", imagingDepth);
    parts.push_back(text);
  }
  if (reached.ccdElements) {
    std::snprintf(text, sizeof text, "CCD elements held at %d", ccdElements);
    parts.push_back(text);
  }
  if (parts.empty()) return "";
  std::string note = "Limit reached: " + parts[0];
  for (size_t i = 1; i < parts.size(); ++i) note += ", " + parts[i];
  return note;
}
