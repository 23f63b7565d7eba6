#include "io/page_link.h"

#include <cstring>

#include "sim/number_text.h"

const char kDefaultPageAddress[] = "https://tomoveil.example.org/tomoveil.html";

namespace {

// Every byte but letters, digits and - _ . ! ~ * ' ( ) as %XX; UTF-8 stays in its bytes.
std::string EncodedComponent(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      (c != 0 && std::strchr("-_.!~*'()", c));
    if (kept) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

// NAME=VALUE with each side encoded and the first '=' kept, so that a link reads as the
// settings it holds; the page decodes the item whole either way.
std::string EncodedItem(const std::string& item) {
  const std::size_t equals = item.find('=');
  if (equals == std::string::npos) return EncodedComponent(item);
  return EncodedComponent(item.substr(0, equals)) + "=" + EncodedComponent(item.substr(equals + 1));
}

}  // namespace

std::string PageFragment(unsigned seed, const std::vector<std::string>& assignments,
                         const ViewSettings& view) {
  std::string fragment = "#seed=" + IntegerText(seed);
  for (const std::string& item : assignments) fragment += "&" + EncodedItem(item);
  for (const std::string& item : ViewItems(view)) fragment += "&" + EncodedItem(item);
  return fragment;
}
