#include "sim/refractive_index.h"

#include <algorithm>

#include "sim/number_text.h"

std::optional<double> ParseRefractiveIndex(const std::string& text) {
  std::string number = text.substr(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
  if (number.rfind("+", 0) == 0 && number.rfind("+-", 0) != 0) number.erase(0, 1);
  // A decimal comma, as typed where the locale writes one, reads as the point.
  if (std::count(number.begin(), number.end(), ',') == 1 && number.find('.') == std::string::npos) {
    number[number.find(',')] = '.';
  }
  const std::optional<double> value = ParseDecimal(number);
  if (!value || *value < kSmallestRefractiveIndex || *value > kLargestRefractiveIndex) {
    return std::nullopt;
  }
  return value;
}
