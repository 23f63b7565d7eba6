// Reading the refractive index that the user types.
#pragma once

#include <optional>
#include <string>

// The accepted range. Below the lower bound the depth step grows so large that the shallowest
// time-domain scan would have fewer than two points; above the upper one (past diamond's 2.42)
// the material and spectrum sample counts, and so the sums, grow beyond interactive speed.
constexpr double kSmallestRefractiveIndex = 0.01;
constexpr double kLargestRefractiveIndex = 3.0;

// The whole text as a number within the accepted range, or nullopt: leading white space and a
// decimal comma ("1,4") are accepted, as a person types them into the field.
std::optional<double> ParseRefractiveIndex(const std::string& text);

// The text with a lone decimal comma ("1,4", as typed where the language writes one) turned
// into the point, which every file and link keeps; any other text as it is.
std::string WithDecimalPoint(std::string text);
