#include "io/json_reader.h"

#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "io/quoted_text.h"
#include "sim/number_text.h"
#include "sim/translatable.h"
#include "sim/utf8.h"

namespace {

class Parser {
 public:
  Parser(const std::string& text, const JsonLimits& limits) : m_text(text), m_limits(limits) {}

  JsonValue Document() {
    SkipSpace();
    JsonValue value = Value(0);
    SkipSpace();
    if (m_pos != m_text.size()) Fail(N_("text after the end of the JSON value"));
    return value;
  }

 private:
  // The message is translated here, with its values filled in.
  [[noreturn]] void Fail(const char* english,
                         std::initializer_list<std::string_view> values = {}) const {
    throw JsonError{m_line, Translate(english, values)};
  }

  bool AtEnd() const { return m_pos == m_text.size(); }
  // At the end the '\0' matches none of the characters the readers look for, so their tests simply
  // fail there; Found tells the end from a real NUL byte.
  char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

  // Lines are counted here alone, which is enough because a string refuses a raw line break.
  void SkipSpace() {
    while (!AtEnd()) {
      const char c = m_text[m_pos];
      if (c == '\n') {
        ++m_line;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++m_pos;
    }
  }

  void Expect(char c) {
    const std::string expected(1, c);
    if (AtEnd()) Fail(N_("the file ends where '%s' was expected"), {expected});
    if (m_text[m_pos] != c) Fail(N_("expected '%s', found %s"), {expected, Found()});
    ++m_pos;
  }

  // What stands where something else was expected, for the "found %s" of a message.
  std::string Found() const {
    // TRANSLATORS: what a settings file holds where something else was expected.
    if (AtEnd()) return Translate(N_("the end of the file"));
    const unsigned char c = m_text[m_pos];
    // TRANSLATORS: what a settings file holds where something else was expected.
    if (c < 0x20 || c >= 0x7f) return Translate(N_("a byte that is not text"));
    return std::string("'") + static_cast<char>(c) + "'";
  }

  JsonValue Value(int depth) {
    if (depth >= m_limits.deepest)
      Fail(N_("nested more than %s deep"), {IntegerText(m_limits.deepest)});
    if (++m_values > m_limits.values)
      Fail(N_("more than %s values"), {IntegerText(m_limits.values)});
    JsonValue value;
    value.line = m_line;
    switch (Peek()) {
      case '{':
        value.type = JsonValue::Type::kObject;
        Object(value, depth);
        break;
      case '[':
        value.type = JsonValue::Type::kArray;
        Array(value, depth);
        break;
      case '"':
        value.type = JsonValue::Type::kString;
        value.text = String();
        break;
      case 't':
        Word("true");
        value.type = JsonValue::Type::kBoolean;
        value.boolean = true;
        break;
      case 'f':
        Word("false");
        value.type = JsonValue::Type::kBoolean;
        break;
      case 'n':
        Word("null");
        break;
      default: {
        value.type = JsonValue::Type::kNumber;
        const size_t start = m_pos;
        value.number = Number();
        value.text = m_text.substr(start, m_pos - start);
      }
    }
    return value;
  }

  void Word(const char* word) {
    const std::string w = word;
    if (m_text.compare(m_pos, w.size(), w) != 0) Fail(N_("expected a value, found %s"), {Found()});
    m_pos += w.size();
  }

  void Object(JsonValue& value, int depth) {
    Expect('{');
    SkipSpace();
    if (Peek() == '}') {
      ++m_pos;
      return;
    }
    // Each key looked up once, so that an object of many keys costs what its text does.
    std::unordered_set<std::string> keys;
    while (true) {
      SkipSpace();
      if (Peek() != '"') Fail(N_("expected a key in quotes, found %s"), {Found()});
      std::string key = String();
      if (!keys.insert(key).second) Fail(N_("the key %s appears twice"), {Quoted(key)});
      SkipSpace();
      Expect(':');
      SkipSpace();
      value.members.push_back({std::move(key), Value(depth + 1)});
      SkipSpace();
      if (Peek() == ',') {
        ++m_pos;
        continue;
      }
      Expect('}');
      return;
    }
  }

  void Array(JsonValue& value, int depth) {
    Expect('[');
    SkipSpace();
    if (Peek() == ']') {
      ++m_pos;
      return;
    }
    // On success the elements are in value.numbers and none are added to items, so code that walks
    // the tree must look at both.
    if (NumberArray(value)) return;
    while (true) {
      SkipSpace();
      value.items.push_back(Value(depth + 1));
      SkipSpace();
      if (Peek() == ',') {
        ++m_pos;
        continue;
      }
      Expect(']');
      return;
    }
  }

  // Reads an array of numbers and nulls alone into value.numbers. At any other value or a
  // separator out of place it returns to the array's start and false, for the items to be read
  // one by one, and any fault reported, as in any other array.
  bool NumberArray(JsonValue& value) {
    const size_t start = m_pos;
    const int line = m_line;
    const long numbers = m_numbers;
    while (Peek() == 'n' || Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
      if (++m_numbers > m_limits.numbers)
        Fail(N_("more than %s numbers"), {IntegerText(m_limits.numbers)});
      if (Peek() == 'n') {
        Word("null");
        value.numbers.push_back(std::numeric_limits<double>::quiet_NaN());
      } else {
        value.numbers.push_back(Number());
      }
      SkipSpace();
      if (Peek() == ']') {
        ++m_pos;
        return true;
      }
      if (Peek() != ',') break;
      ++m_pos;
      SkipSpace();
    }
    m_pos = start;
    m_line = line;
    m_numbers = numbers;
    std::vector<double>().swap(value.numbers);
    return false;
  }

  double Number() {
    const size_t start = m_pos;
    auto digits = [&] {
      const size_t first = m_pos;
      while (Peek() >= '0' && Peek() <= '9') ++m_pos;
      return m_pos > first;
    };
    if (Peek() == '-') ++m_pos;
    if (Peek() == '0') {
      ++m_pos;
    } else if (!digits()) {
      m_pos = start;
      Fail(N_("expected a value, found %s"), {Found()});
    }
    if (Peek() == '.') {
      ++m_pos;
      if (!digits()) Fail(N_("a number needs digits after its '.'"));
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++m_pos;
      if (Peek() == '+' || Peek() == '-') ++m_pos;
      if (!digits()) Fail(N_("a number needs digits in its exponent"));
    }
    const std::string_view literal(m_text.data() + start, m_pos - start);
    const std::optional<double> number = ParseDecimal(literal);
    if (!number) Fail(N_("the number %s is out of range"), {literal});
    return *number;
  }

  unsigned Hex4() {
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        Fail(N_("\\u needs four hexadecimal digits"));
      }
      code = code * 16 + digit;
      ++m_pos;
    }
    return code;
  }

  // A \u escape, joining a surrogate pair into one character.
  unsigned Escaped() {
    const unsigned code = Hex4();
    if (code >= 0xdc00 && code <= 0xdfff) Fail(N_("a lone low surrogate in \\u escapes"));
    if (code < 0xd800 || code > 0xdbff) return code;
    if (m_text.compare(m_pos, 2, "\\u") != 0) Fail(N_("a high surrogate without its low half"));
    m_pos += 2;
    const unsigned low = Hex4();
    if (low < 0xdc00 || low > 0xdfff) Fail(N_("a high surrogate without its low half"));
    return 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (AtEnd()) Fail(N_("the file ends inside a string"));
      if (static_cast<long>(out.size()) > m_limits.longestString) {
        Fail(N_("a string longer than %s bytes"), {IntegerText(m_limits.longestString)});
      }
      const char c = m_text[m_pos++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) {
        --m_pos;
        Fail(N_("a control character inside a string"));
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = Peek();
      ++m_pos;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          AppendUtf8(out, Escaped());
          break;
        default:
          --m_pos;
          Fail(N_("an unknown escape in a string"));
      }
    }
  }

  // A reference, so the text must outlive the parser; ParseJson's parser lives only for the call.
  const std::string& m_text;
  const JsonLimits m_limits;
  size_t m_pos = 0;
  int m_line = 1;
  long m_values = 0;
  long m_numbers = 0;
};

}  // namespace

JsonValue ParseJson(const std::string& text, const JsonLimits& limits) {
  return Parser(text, limits).Document();
}

// TRANSLATORS: the types of a JSON's values, as "'seed' should be a number, not a string" names
// them.
std::string JsonTypeName(JsonValue::Type type) {
  switch (type) {
    case JsonValue::Type::kNull:
      return "null";
    case JsonValue::Type::kBoolean:
      return Translate(N_("true or false"));
    case JsonValue::Type::kNumber:
      return Translate(N_("a number"));
    case JsonValue::Type::kString:
      return Translate(N_("a string"));
    case JsonValue::Type::kArray:
      return Translate(N_("an array"));
    case JsonValue::Type::kObject:
      return Translate(N_("an object"));
  }
  return "";
}
