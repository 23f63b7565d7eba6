#include "sim/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

// Floating-point from_chars and to_chars are missing from some standard libraries (the libc++ of
// the WebAssembly toolchain); there a stream in the classic locale does the same work. A test
// builds this file both ways.
#ifndef TOMOVEIL_FLOAT_CHARCONV
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TOMOVEIL_FLOAT_CHARCONV 1
#else
#define TOMOVEIL_FLOAT_CHARCONV 0
#endif
#endif

#if !TOMOVEIL_FLOAT_CHARCONV && defined(__EMSCRIPTEN__)
// The browser's own shortest digits of a double, as ECMAScript's toExponential without a count
// writes them ("1.25e-7", "5e+0"), into `out`; their length. Many times faster than the C
// library's, whose long double arithmetic WebAssembly emulates.
EM_JS(int, ShortestDigits, (double value, char* out), {
  const text = value.toExponential();
  // The memory as it is now: another thread may have grown it.
  const heap = HEAPU8.buffer === wasmMemory.buffer ? HEAPU8 : new Uint8Array(wasmMemory.buffer);
  for (let i = 0; i < text.length; ++i) heap[out + i] = text.charCodeAt(i);
  return text.length;
});
#endif

namespace {

std::ostringstream ClassicStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

// The power of ten of the text's first nonzero digit, for a text of the form
// -?D*(.D*)?([eE][+-]?D+)? with at least one digit before the exponent; nullopt for any other.
std::optional<int> DecimalMagnitude(std::string_view text) {
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  int digits = 0;   // of the mantissa
  int leading = 0;  // digits from the first nonzero one to the point, or minus the zeros after it
  bool nonzero = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    ++digits;
    if (c != '0') nonzero = true;
    if (nonzero && !point) ++leading;
    if (!nonzero && point) --leading;
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
    }
    if (negative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  return nonzero ? static_cast<int>(leading - 1 + exponent) : 0;
}

#if TOMOVEIL_FLOAT_CHARCONV
std::string ToChars(double value, std::chars_format format, int precision) {
  char text[400];  // "%.17f" of the largest double needs 309 digits before the point
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, format, precision);
  return std::string(text, result.ptr);
}
#endif

#if !TOMOVEIL_FLOAT_CHARCONV && !defined(__EMSCRIPTEN__)
// Whether the text of a double in exponent form reads back as `value`: through the C library
// while its locale writes a decimal point (always, unless a front end sets another), which is
// many times faster than a stream.
bool ReadsBackAs(const std::string& text, double value) {
  if (*std::localeconv()->decimal_point != '.') return ParseDecimal(text) == value;
  return std::strtod(text.c_str(), nullptr) == value;
}
#endif

}  // namespace

std::optional<long long> ParseWholeNumber(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<unsigned> ParseSeed(std::string_view text) {
  const std::optional<long long> value = ParseWholeNumber(text);
  if (!value || *value < 0 || *value > 4294967295LL) return std::nullopt;
  return static_cast<unsigned>(*value);
}

std::optional<double> ParseDecimal(std::string_view text) {
  const std::optional<int> magnitude = DecimalMagnitude(text);
  if (!magnitude) return std::nullopt;
  double value = 0;
#if TOMOVEIL_FLOAT_CHARCONV
  const char* end = text.data() + text.size();
  const bool read = std::from_chars(text.data(), end, value).ec == std::errc();
#else
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> value;
  const bool read = !in.fail();
#endif
  if (read && std::isfinite(value)) return value;
  // Too small for a double reads as zero, as the C library's strtod reads it; too large fails.
  if (*magnitude < std::numeric_limits<double>::min_exponent10) return text[0] == '-' ? -0.0 : 0.0;
  return std::nullopt;
}

std::string NumberText(double value, int digits) {
#if TOMOVEIL_FLOAT_CHARCONV
  if (std::isfinite(value)) return ToChars(value, std::chars_format::general, digits);
#endif
  std::ostringstream out = ClassicStream();
  out.precision(digits);
  out << value;
  return out.str();
}

std::string NumberText(double value) {
  return NumberText(value, 17);
}

std::string FixedText(double value, int decimals) {
#if TOMOVEIL_FLOAT_CHARCONV
  if (std::isfinite(value)) return ToChars(value, std::chars_format::fixed, decimals);
#endif
  std::ostringstream out = ClassicStream();
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(decimals);
  out << value;
  return out.str();
}

std::string ShortestText(double value) {
#if TOMOVEIL_FLOAT_CHARCONV
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  if (!std::isfinite(value) || value == 0) return NumberText(value, 1);
  // The fewest significant digits that read back as the same double, then the shorter of the
  // fixed and the exponent forms of those digits, fixed on a tie; an integer in fixed form is
  // written exactly. A decimal of 15 digits or fewer that reads back as the double is its
  // 15-digit rounding with the trailing zeros left out, so only 15, 16 and 17 digits are tried,
  // but for a subnormal double, which holds fewer digits.
  std::string scientific;
#ifdef __EMSCRIPTEN__
  char digits[40];
  scientific.assign(digits, ShortestDigits(value, digits));
#else
  const bool subnormal = std::fabs(value) < std::numeric_limits<double>::min();
  for (int digits = subnormal ? 1 : 15; digits <= 17; ++digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    scientific = text;
    std::replace(scientific.begin(), scientific.end(), ',', '.');  // whatever the locale
    if (ReadsBackAs(scientific, value)) break;
  }
#endif
  const bool negative = scientific[0] == '-';
  const size_t e = scientific.find('e');
  std::string mantissa = scientific.substr(negative, e - negative);
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int exponent = static_cast<int>(*ParseWholeNumber(
      scientific[e + 1] == '+' ? scientific.substr(e + 2) : scientific.substr(e + 1)));
  std::string fixed;
  const int size = static_cast<int>(mantissa.size());
  if (exponent < 0) {
    fixed = "0." + std::string(-exponent - 1, '0') + mantissa;
  } else if (size <= exponent + 1) {
    fixed = FixedText(value < 0 ? -value : value, 0);  // an integer, written exactly
  } else {
    fixed = mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
  }
  std::string exponentForm = mantissa.substr(0, 1);
  if (size > 1) exponentForm += "." + mantissa.substr(1);
  const std::string power = IntegerText(exponent < 0 ? -exponent : exponent);
  exponentForm += (exponent < 0 ? "e-" : "e+") + std::string(power.size() < 2 ? "0" : "") + power;
  return (negative ? "-" : "") + (fixed.size() <= exponentForm.size() ? fixed : exponentForm);
#endif
}

std::string IntegerText(long long value) {
  char text[24];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ShownNumber(std::string text, const std::string& sign) {
  if (sign != ",") return text;
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}
