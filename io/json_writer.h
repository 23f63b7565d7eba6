// A small JSON object writer for the companion tool: numbers with 17 significant digits,
// non-finite numbers as null, strings escaped.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out);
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
  bool m_first = true;
};
