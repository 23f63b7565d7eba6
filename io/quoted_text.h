// A text from a file or the command line as a message shows it: in quotes, short, and with
// every control character written as an escape, so that no input can garble a terminal.
#pragma once

#include <string>
#include <string_view>

// 'text', control characters as \u00XX, beyond 60 bytes cut with "..." (whole characters kept).
std::string Quoted(std::string_view text);
