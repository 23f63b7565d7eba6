#include "sim/work_limits.h"

#include <cstdio>
#include <vector>

double DeepestDepth(double depthStep) {
  // The factor 1e6 turns metres into microns: a step of 1e-8 m gives 187,245 * 0.01 = 1872.45
  // microns.
  return kMostMaterialSamples * depthStep * 1e6;
}

std::string LimitNote(const LimitsReached& reached, double materialDepth, double imagingDepth,
                      int ccdElements, double bandwidth, Translator translate) {
  const auto words = [translate](const char* english) {
    return translate ? translate(english) : std::string(english);
  };
  std::vector<std::string> parts;
  // "%.0f" and "%d" write neither a decimal point nor digit groups, so no locale changes them.
  char text[192];  // room for the longer wording of a translation
  if (reached.materialDepth) {
    std::snprintf(text, sizeof text,
                  words(N_("material depth held at %.0f microns (%d samples)")).c_str(),
                  materialDepth, kMostMaterialSamples);
    parts.push_back(text);
  }
  if (reached.imagingDepth) {
    std::snprintf(text, sizeof text, words(N_("imaging depth held at %.0f microns")).c_str(),
                  imagingDepth);
    parts.push_back(text);
  }
  if (reached.ccdElements) {
    std::snprintf(text, sizeof text, words(N_("CCD elements held at %d")).c_str(), ccdElements);
    parts.push_back(text);
  }
  if (reached.bandwidth) {
    std::snprintf(text, sizeof text, words(N_("bandwidth held at %.0f nm")).c_str(), bandwidth);
    parts.push_back(text);
  }
  if (parts.empty()) return "";
  std::string note = words(N_("Limit reached: ")) + parts[0];
  for (size_t i = 1; i < parts.size(); ++i) note += words(N_(", ")) + parts[i];
  return note;
}
