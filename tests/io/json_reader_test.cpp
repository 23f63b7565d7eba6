// The strict JSON reader behind --from: what it accepts, and the line of what it refuses.
#include "io/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Far more than the texts below need.
constexpr JsonLimits kRoomy = {64, 1000, 1000, 1000};
}  // namespace

TEST(JsonReader, ReadsValuesEscapesAndLines) {
  const JsonValue v = ParseJson(
      " {\"a\": [1, -0.5e+2, 2E-3],\n \"b\": \"q\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00\",\n"
      "\"c\": {\"d\": true, \"e\": false, \"f\": null}, \"g\": [],\n"
      "\"h\": [2, null,\n3], \"i\": [4, \"x\", null, [5]]}\n",
      kRoomy);
  ASSERT_EQ(v.type, JsonValue::Type::kObject);
  ASSERT_EQ(v.members.size(), 6u);
  const JsonValue& a = v.members[0].second;
  ASSERT_EQ(a.numbers.size(), 3u);
  EXPECT_TRUE(a.items.empty());
  EXPECT_EQ(a.numbers[1], -50);
  EXPECT_EQ(a.numbers[2], 0.002);
  EXPECT_EQ(v.members[1].second.text, "q\"\\/\n\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(v.members[1].second.line, 2);
  EXPECT_EQ(v.members[2].second.members[2].second.type, JsonValue::Type::kNull);
  EXPECT_EQ(v.members[2].second.line, 3);
  // Numbers alone are kept as numbers, null as NaN; an array with anything else keeps items.
  const JsonValue& h = v.members[4].second;
  ASSERT_EQ(h.numbers.size(), 3u);
  EXPECT_TRUE(std::isnan(h.numbers[1]));
  EXPECT_EQ(h.numbers[2], 3);
  const JsonValue& i = v.members[5].second;
  EXPECT_EQ(i.line, 5);
  EXPECT_TRUE(i.numbers.empty());
  ASSERT_EQ(i.items.size(), 4u);
  EXPECT_EQ(i.items[0].number, 4);
  EXPECT_EQ(i.items[1].text, "x");
  EXPECT_EQ(i.items[2].type, JsonValue::Type::kNull);
  EXPECT_EQ(i.items[3].numbers, std::vector<double>{5});
}

TEST(JsonReader, RefusesWhatIsNotStrictJsonWithItsLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"", 1},
      {"{", 1},
      {"{\"a\":1,}", 1},
      {"[1,]", 1},
      {"[01]", 1},
      {"[1.]", 1},
      {"[.5]", 1},
      {"[1e]", 1},
      {"[-]", 1},
      {"[+1]", 1},
      {"[Infinity]", 1},
      {"[NaN]", 1},
      {"[1e400]", 1},
      {"[-1e400]", 1},
      {"['a']", 1},
      {"{a:1}", 1},
      {"[\"\t\"]", 1},
      {"[\"\\x\"]", 1},
      {"[\"\\u12\"]", 1},
      {"[\"\\udc00\"]", 1},
      {"[\n\n\"", 3},
      {"[1]\n[2]", 2},
      {"[true false]", 1},
      {"{\"a\":1 \"b\":2}", 1},
      {"[nul]", 1},
      {"{\"a\":1,\n\"a\":2}", 2},
      // Faults inside arrays of numbers, on the line they stand.
      {"[1,\n2,\n]", 3},
      {"[1,\n2\n3]", 3},
      {"[1,\nnul]", 2},
      {"[1,\n\n-]", 3},
      {"[1,\n2,\n\"a\" 3]", 3},
      {"[0,\n1e400]", 2},
  };
  for (const auto& c : cases) {
    try {
      ParseJson(c.text, kRoomy);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonError& error) {
      EXPECT_EQ(error.line, c.line) << c.text << ": " << error.message;
    }
  }
  EXPECT_EQ(ParseJson("[1e-400]", kRoomy).numbers[0], 0);  // underflow reads as zero
}

TEST(JsonReader, StopsAtItsLimitsOfDepthAndCount) {
  const JsonLimits limits = {4, 10, 20, 1000};
  EXPECT_THROW(ParseJson("[[[[[]]]]]", limits), JsonError);
  EXPECT_NO_THROW(ParseJson("[[[[]]]]", limits));
  // The numbers of arrays of numbers count apart from other values, which cost far more.
  std::string numbers = "[[0],[0";
  for (long i = 2; i < limits.numbers; ++i) numbers += ",0";
  EXPECT_NO_THROW(ParseJson(numbers + "]]", limits));
  EXPECT_THROW(ParseJson(numbers + "],[0]]", limits), JsonError);
  std::string values = "[true";
  for (long i = 1; i < limits.values; ++i) values += ",0";
  EXPECT_THROW(ParseJson(values + "]", limits), JsonError);
  EXPECT_NO_THROW(ParseJson("[true,0,0,0,0,0,0,0]", limits));
}
