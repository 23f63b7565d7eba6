#include "io/json_writer.h"

#include <cmath>
#include <utility>

#include "sim/number_text.h"

std::string JsonNumberText(double value) {
  return std::isfinite(value) ? NumberText(value) : "null";
}

JsonWriter::JsonWriter(std::ostream& out, JsonArrayLater later)
    : m_out(out), m_later(std::move(later)) {
  m_out << '{';
}

JsonWriter::~JsonWriter() {
  m_out << "}\n";
}

// The comma goes before a key, not after a value, so no call needs to know whether another
// follows.
void JsonWriter::Key(const std::string& name) {
  if (!m_first) m_out << ',';
  m_first = false;
  m_out << '\n';
  Quoted(name);
  m_out << ':';
}

void JsonWriter::Quoted(const std::string& text) {
  m_out << '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      m_out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      const char* const hex = "0123456789abcdef";
      m_out << "\\u00" << hex[c >> 4] << hex[c & 15];
    } else {
      m_out << c;
    }
  }
  m_out << '"';
}

void JsonWriter::Value(double value) {
  m_out << JsonNumberText(value);
}

void JsonWriter::Number(const std::string& name, double value) {
  Key(name);
  Value(value);
}

void JsonWriter::Integer(const std::string& name, long long value) {
  Key(name);
  m_out << IntegerText(value);
}

void JsonWriter::Boolean(const std::string& name, bool value) {
  Key(name);
  m_out << (value ? "true" : "false");
}

void JsonWriter::Array(const std::string& name, const std::vector<double>& values) {
  Key(name);
  if (m_later) {
    m_later(values);
    return;
  }
  m_out << '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) m_out << ',';
    Value(values[i]);
  }
  m_out << ']';
}

void JsonWriter::Begin(const std::string& name) {
  Key(name);
  m_out << '{';
  m_first = true;
}

void JsonWriter::End() {
  m_out << '}';
  // The enclosing object now holds at least the one just closed, so its next key needs a comma.
  m_first = false;
}

void JsonWriter::String(const std::string& name, const std::string& value) {
  Key(name);
  Quoted(value);
}

void JsonWriter::Strings(const std::string& name, const std::vector<std::string>& values) {
  Key(name);
  m_out << '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) m_out << ',';
    Quoted(values[i]);
  }
  m_out << ']';
}
