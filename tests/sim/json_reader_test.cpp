// The strict JSON reader behind --from: what it accepts, and the line of what it refuses.
#include "json_reader.h"

#include <gtest/gtest.h>

TEST(JsonReader, ReadsValuesEscapesAndLines) {
  const JsonValue v = ParseJson(
      " {\"a\": [1, -0.5e+2, 2E-3],\n \"b\": \"q\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00\",\n"
      "\"c\": {\"d\": true, \"e\": false, \"f\": null}, \"g\": []}\n");
  ASSERT_EQ(v.type, JsonValue::Type::kObject);
  ASSERT_EQ(v.members.size(), 4u);
  const JsonValue& a = v.members[0].second;
  ASSERT_EQ(a.items.size(), 3u);
  EXPECT_EQ(a.items[1].number, -50);
  EXPECT_EQ(a.items[2].number, 0.002);
  EXPECT_EQ(v.members[1].second.text, "q\"\\/\n\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(v.members[1].second.line, 2);
  EXPECT_EQ(v.members[2].second.members[2].second.type, JsonValue::Type::kNull);
  EXPECT_EQ(v.members[2].second.line, 3);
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
  };
  for (const auto& c : cases) {
    try {
      ParseJson(c.text);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonError& error) {
      EXPECT_EQ(error.line, c.line) << c.text << ": " << error.message;
    }
  }
  EXPECT_EQ(ParseJson("[1e-400]").items[0].number, 0);  // underflow reads as zero
}

TEST(JsonReader, StopsAtItsLimitsOfDepthAndCount) {
  // The brackets are balanced, so depth is the only ground for refusal: one level over the limit
  // throws, exactly the limit does not.
  const std::string deep = std::string(kDeepestJson + 1, '[') + std::string(kDeepestJson + 1, ']');
  EXPECT_THROW(ParseJson(deep), JsonError);
  const std::string fits = std::string(kDeepestJson, '[') + std::string(kDeepestJson, ']');
  EXPECT_NO_THROW(ParseJson(fits));
  // The leading 0 and kMostJsonValues more make one number too many, whether or not the array
  // itself is counted.
  std::string many = "[0";
  for (long i = 0; i < kMostJsonValues; ++i) many += ",0";
  EXPECT_THROW(ParseJson(many + "]"), JsonError);
}
