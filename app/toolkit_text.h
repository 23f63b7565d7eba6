// Our own texts reach the toolkit through one conversion. They are UTF-8 throughout; wxString's
// implicit conversion from a std::string reads it in the C library's locale, which the window
// leaves "C", and gives an empty text for one character beyond ASCII.
#pragma once

#include <wx/string.h>

#include <string>

inline wxString ToolkitText(const std::string& text) {
  return wxString::FromUTF8(text.data(), text.size());
}
