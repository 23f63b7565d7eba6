// A small JSON object writer for the companion tool: numbers with 17 significant digits,
// non-finite numbers as null, strings escaped.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Takes the numbers of each array that a writer leaves to be written later, from a copy.
using JsonArrayLater = std::function<void(const std::vector<double>& values)>;

class JsonWriter {
 public:
  // With later, each array's key goes to the stream and its value, "[...]", to later.
  explicit JsonWriter(std::ostream& out, JsonArrayLater later = nullptr);
  // Closes the object.
  ~JsonWriter();

  void Number(const std::string& name, double value);
  void Integer(const std::string& name, long long value);
  void Boolean(const std::string& name, bool value);
  void Array(const std::string& name, const std::vector<double>& values);
  void String(const std::string& name, const std::string& value);
  void Strings(const std::string& name, const std::vector<std::string>& values);
  // Opens a nested object; End closes it.
  void Begin(const std::string& name);
  void End();

 private:
  void Key(const std::string& name);
  void Value(double value);
  void Quoted(const std::string& text);

  std::ostream& m_out;
  JsonArrayLater m_later;
  bool m_first = true;
};

// A number as an array or a key holds it: 17 significant digits, or null where not finite.
std::string JsonNumberText(double value);
