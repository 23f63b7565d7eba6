#include "io/quoted_text.h"

#include <algorithm>

#include "sim/utf8.h"

namespace {
constexpr size_t kLongestShown = 60;

const char kHex[] = "0123456789abcdef";

// Characters a terminal or a dialog shows as nothing, or that reorder the text around them: a
// name holding one would read as another (an editor's byte order mark before "wavelength").
bool Invisible(char32_t c) {
  return (c >= 0x80 && c <= 0x9f) || c == 0xad || c == 0x61c || c == 0x180e ||
         (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

void AppendEscape(std::string& out, char32_t c) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
}
}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "'";
  size_t end = text.size();
  if (end > kLongestShown) {
    end = kLongestShown;
    // Back to the start of a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  }
  for (size_t i = 0; i < end;) {
    const unsigned char c = text[i];
    // A byte that begins no UTF-8 character is copied as it is.
    const size_t length = std::max<size_t>(1, Utf8Length(text, i));
    const char32_t code = length > 1 ? Utf8Code(text, i, length) : c;
    if (c < 0x20 || c == 0x7f || (length > 1 && Invisible(code))) {
      AppendEscape(out, code);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  if (end < text.size()) out += "...";
  return out + "'";
}
