// Numbers read and written the same way whatever the locale: a German or French locale, set by
// the toolkit for its own texts, must not turn a decimal point into a comma anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sim/translatable.h"

// The whole text as a decimal integer: an optional '-' and digits, nothing before or after.
std::optional<long long> ParseWholeNumber(std::string_view text);
// A seed of the measurement's noise: a whole number from 0 to 4294967295, written as above.
std::optional<unsigned> ParseSeed(std::string_view text);
// The whole text as a finite decimal number with a point ("1.25", "-3e-7"), nothing before or
// after it.
std::optional<double> ParseDecimal(std::string_view text);

// The number with 17 significant digits, as printf's "%.17g" writes it in the "C" locale.
std::string NumberText(double value);
// The number with `digits` significant digits, as printf's "%.*g" writes it in the "C" locale.
std::string NumberText(double value, int digits);
// The number with `decimals` digits after the point, as printf's "%.*f" in the "C" locale.
std::string FixedText(double value, int decimals);
// The shortest text that reads back as the same double, as std::to_chars writes it.
std::string ShortestText(double value);
// A whole number in decimal digits.
std::string IntegerText(long long value);

// The message whose translation is the sign a language writes between a number's whole part and
// its fraction on screen, "," or "."; untranslated, it stands for the point.
// TRANSLATORS: not a word to translate: "," where your language writes 1,5, else "."
inline constexpr const char* kDecimalSign = N_("decimal sign");

// A number text of the functions above as a reader sees it whose catalogue translates
// kDecimalSign to `sign`: "-0.25" becomes "-0,25" for ",". Files, presets and links keep the
// point; only what is shown takes the sign.
std::string ShownNumber(std::string text, const std::string& sign);
