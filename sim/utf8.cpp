#include "sim/utf8.h"

size_t Utf8Length(std::string_view text, size_t i) {
  const unsigned char c = text[i];
  if (c < 0x80) return 1;
  // Leads 0x80 to 0xc1 are continuation bytes or could only start overlong pairs, and those above
  // 0xf4 would pass U+10FFFF, so both give 0.
  const size_t length = c >= 0xc2 && c <= 0xdf   ? 2
                        : c >= 0xe0 && c <= 0xef ? 3
                        : c >= 0xf0 && c <= 0xf4 ? 4
                                                 : 0;
  // Must come before the read of text[i + 1]: a character cut off by the end of the text is
  // refused here.
  if (length == 0 || i + length > text.size()) return 0;
  const unsigned char second = text[i + 1];
  // The second byte's range is narrower after these leads.
  const unsigned char low = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
  // After 0xed a second byte above 0x9f would encode a surrogate; after 0xf4 one above 0x8f would
  // pass U+10FFFF.
  const unsigned char high = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
  }
  return length;
}

char32_t Utf8Code(std::string_view text, size_t i, size_t length) {
  // Indexed by length, so entry 0 only fills the place of a length that is never passed in.
  static constexpr unsigned char kLeadBits[] = {0x7f, 0x7f, 0x1f, 0x0f, 0x07};
  char32_t code = static_cast<unsigned char>(text[i]) & kLeadBits[length];
  // Each further byte adds six bits: e2 82 ac starts as 0x2, becomes 0x82, then 0x20ac.
  for (size_t k = 1; k < length; ++k) code = (code << 6) | (text[i + k] & 0x3f);
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}
