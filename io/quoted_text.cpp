/*
 * Settles first how many bytes to show, then copies them in one pass, escaping control characters
 * on the way.
 */
#include "io/quoted_text.h"

namespace {
constexpr size_t kLongestShown = 60;

const char kHex[] = "0123456789abcdef";
}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "'";
  size_t end = text.size();
  if (end > kLongestShown) {
    // If a character starts at byte 58 and runs past byte 60, end moves back to 58.
    end = kLongestShown;
    // Back to the start of a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  }
  for (size_t i = 0; i < end; ++i) {
    const unsigned char c = text[i];
    if (c < 0x20 || c == 0x7f) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (end < text.size()) out += "...";
  return out + "'";
}
