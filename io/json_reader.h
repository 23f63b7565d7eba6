// A strict reader of JSON text (RFC 8259) for the files the tool reads back: every value keeps
// the line it starts on, and anything malformed, too deep or too large is refused with its line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "io/state_json.h"

struct JsonValue {
  enum class Type { kNull, kBoolean, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  int line = 0;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's contents
  std::vector<JsonValue> items;
  // An array of numbers alone keeps them here, null as NaN, and no items: the arrays of a
  // state hold millions of numbers.
  std::vector<double> numbers;
  std::vector<std::pair<std::string, JsonValue>> members;  // in the order written
};

struct JsonError {
  int line;
  std::string message;
};

// Limits at or beyond anything the tool writes, so hostile input cannot exhaust the stack or the
// memory.
constexpr int kDeepestJson = 64;  // levels of nesting, the outermost value being one
// Values other than the numbers of arrays of numbers, about 100 bytes each.
constexpr long kMostJsonValues = 1000000;
// The numbers of arrays of numbers, 8 bytes each.
constexpr long kMostJsonNumbers = kMostStateNumbers;

// Parses the whole text as one value; throws JsonError.
JsonValue ParseJson(const std::string& text);
// The name of a type as a message would use it ("a number").
const char* JsonTypeName(JsonValue::Type type);
