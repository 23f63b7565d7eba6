#include "sim/refractive_index.h"

#include <algorithm>

#include "sim/number_text.h"

std::optional<double> ParseRefractiveIndex(const std::string& text) {
  std::string number = text.substr(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
  if (number.rfind("+", 0) == 0 && number.rfind("+-", 0) != 0) number.erase(0, 1);
  const std::optional<double> value = ParseDecimal(WithDecimalPoint(number));
  if (!value || *value < kSmallestRefractiveIndex || *value > kLargestRefractiveIndex) {
    return std::nullopt;
  }
  return value;
}

std::string WithDecimalPoint(std::string text) {
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
    text[text.find(',')] = '.';
  }
  return text;
}
