// Numbers read and written without the locale, checked against the C library in the "C" locale.
// The same tests run twice: on the standard library's floating-point charconv, and on the stream
// form that stands in for it where a standard library lacks it.
#include "sim/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The buffer holds even the largest double in fixed form, which has 309 digits before the point. A
// program starts in the "C" locale, so the point is a full stop unless setlocale has been called.
std::string Printf(const char* format, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Shortest(double value) {
  char text[32];
  // std::to_chars writes no closing NUL, so the string is cut at the end pointer it returns. The
  // longest shortest form of a double takes 24 characters, which fits.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Values at the edges of the formats, and a few thousand finite doubles of every magnitude.
std::vector<double> Values() {
  std::vector<double> values = {0,
                                -0.0,
                                0.1,
                                1.0 / 3,
                                -2.5,
                                0.125,
                                1e-7,
                                123456.5,
                                178.57142857142864,
                                1.6250000000000001e-07,
                                1e22,
                                1e23,
                                123456789012345680.0,
                                1.234567890123e17,
                                9007199254740993.0,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                4e-320};
  // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  while (values.size() < 3000) {
    const std::uint64_t bits = random();
    double value;
    // Copying the bits makes all exponents equally likely, where a uniform distribution would give
    // almost only large numbers. Patterns that are infinite or not a number are dropped, and the
    // loop draws on until 3000 values are there.
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  // Numbers as the graphs and the state hold them.
  for (int i = 0; i < 1000; ++i) {
    values.push_back(std::uniform_real_distribution<double>(-1e4, 1e4)(random));
  }
  return values;
}

}  // namespace

TEST(NumberText, WritesWhatPrintfWritesInTheCLocale) {
  for (const double v : Values()) {
    ASSERT_EQ(NumberText(v), Printf("%.17g", v));
    ASSERT_EQ(NumberText(v, 3), Printf("%.3g", v));
    ASSERT_EQ(NumberText(v, 6), Printf("%.6g", v));
    ASSERT_EQ(ShortestText(v), Shortest(v));
    // Fixed form is compared only below 1e20, where at most 20 digits stand before the point.
    if (std::fabs(v) < 1e20) {
      ASSERT_EQ(FixedText(v, 0), Printf("%.0f", v));
      ASSERT_EQ(FixedText(v, 2), Printf("%.2f", v));
    }
  }
  // The lowest value is written as a subtraction because 9223372036854775808 does not fit a long
  // long before the minus sign is applied.
  EXPECT_EQ(IntegerText(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(IntegerText(1538), "1538");
}

TEST(NumberText, ReadsBackWhatItWrites) {
  for (const double v : Values()) {
    // Seventeen significant digits identify a double uniquely, so the comparison can be exact. It
    // cannot tell -0.0 from 0, which compare equal.
    ASSERT_EQ(ParseDecimal(NumberText(v)), v) << NumberText(v);
    ASSERT_EQ(ParseDecimal(ShortestText(v)), v) << ShortestText(v);
  }
}

TEST(NumberText, ReadsOnlyADecimalNumberInFull) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"1.25", 1.25},
               {"-3e-7", -3e-7},
               {"1E+2", 100},
               {".5", 0.5},
               {"5.", 5},
               {"007", 7},
               {"1e-400", 0},  // too small reads as zero, as strtod reads it
               {"", std::nullopt},
               {"+1", std::nullopt},
               {" 1", std::nullopt},
               {"1 ", std::nullopt},
               {"1,5", std::nullopt},
               {"0x10", std::nullopt},
               {"inf", std::nullopt},
               {"nan", std::nullopt},
               {"1e", std::nullopt},
               {"1e+", std::nullopt},
               {".", std::nullopt},
               {"-", std::nullopt},
               {"1.2.3", std::nullopt},
               {"1e400", std::nullopt},
               {"-1e400", std::nullopt}};
  // Both sides are optionals, so a refusal matches only an expected refusal and never a zero.
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
  // -0.0 equals 0, so only the sign bit shows that the minus survived the underflow.
  EXPECT_TRUE(std::signbit(*ParseDecimal("-1e-400")));
  // The same limits hold without an exponent: 1e-401 written out reads as zero, and 1 with 400
  // zeros is refused as too large.
  EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(ParseDecimal("1" + std::string(400, '0')), std::nullopt);
}

// Whole numbers and seeds: the same texts wherever they are read.
TEST(NumberText, ReadsWholeNumbersAndSeedsStrictly) {
  // A seed must fit 32 bits without a sign. 4294967295 is the largest; one more is still a whole
  // number but no seed, and -7 is refused rather than wrapped round.
  const struct {
    const char* text;
    std::optional<long long> whole;
    std::optional<unsigned> seed;
  } cases[] = {
      {"0", 0, 0u},
      {"42", 42, 42u},
      {"-7", -7, std::nullopt},
      {"4294967295", 4294967295LL, 4294967295u},
      {"4294967296", 4294967296LL, std::nullopt},
      {"9223372036854775807", 9223372036854775807LL, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both readers get the same text, so a case where only one accepts it shows where their ranges
    // part.
    EXPECT_EQ(ParseWholeNumber(c.text), c.whole) << c.text;
    EXPECT_EQ(ParseSeed(c.text), c.seed) << c.text;
  }
}

TEST(NumberText, ShowsTheDecimalSignOfTheReadersLanguage) {
  const struct {
    const char* text;
    const char* sign;  // the catalogue's translation of kDecimalSign
    const char* shown;
  } cases[] = {
      {"-0.25", ",", "-0,25"},          {"2.621", ",", "2,621"}, {"1e+03", ",", "1e+03"},
      {"-5.5e-17", ",", "-5,5e-17"},    {"1538", ",", "1538"},   {"2.621", ".", "2.621"},
      {"2.621", kDecimalSign, "2.621"},  // no catalogue: the English point
  };
  for (const auto& c : cases) EXPECT_EQ(ShownNumber(c.text, c.sign), c.shown) << c.text;
}
