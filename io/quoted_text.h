// A text from a file or the command line as a message shows it: in quotes, short, and with
// every control or invisible character written as an escape, so that no input can garble a
// terminal or pass for another text.
#pragma once

#include <string>
#include <string_view>

// 'text', control and invisible characters as \uXXXX, beyond 60 bytes cut with "..." (whole
// characters kept).
std::string Quoted(std::string_view text);
