// A strict reader of JSON text (RFC 8259) held in memory: every value keeps the line it starts
// on, and anything malformed, too deep or larger than the limits given is refused with its line.
#pragma once

#include <string>
#include <vector>

struct JsonMember;

struct JsonValue {
  enum class Type { kNull, kBoolean, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  int line = 0;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's contents, or a number as written
  std::vector<JsonValue> items;
  // An array of numbers alone keeps them here, null as NaN, and no items: the arrays of a
  // state hold millions of numbers.
  std::vector<double> numbers;
  // In the order written. A vector may hold a type not yet complete, a pair may not (clang's
  // standard library checks).
  std::vector<JsonMember> members;
};

// A key of an object with its value.
struct JsonMember {
  std::string first;
  JsonValue second;
};

struct JsonError {
  int line;
  std::string message;
};

// How much a text may hold, so that hostile input cannot exhaust the stack or the memory.
struct JsonLimits {
  int deepest;         // levels of nesting, the outermost value being one
  long values;         // values other than the numbers of arrays of numbers, about 100 bytes each
  long numbers;        // the numbers of arrays of numbers, 8 bytes each
  long longestString;  // bytes of one string or key, decoded
};

// Parses the whole text as one value; throws JsonError, its message in the front end's language.
JsonValue ParseJson(const std::string& text, const JsonLimits& limits);
// The name of a type as a message would use it ("a number"), translated.
std::string JsonTypeName(JsonValue::Type type);
