#include "sim/refractive_index.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

std::optional<double> ParseRefractiveIndex(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
  if (!std::isfinite(value) || value < kSmallestRefractiveIndex ||
      value > kLargestRefractiveIndex) {
    return std::nullopt;
  }
  return value;
}
