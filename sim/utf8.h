#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as RFC 3629 has it, for every reader and writer of text: the settings files, the
// catalogues' words and the graphs' glyphs.

// The length of the UTF-8 character at text[i] (no overlong forms, no surrogates, nothing beyond
// U+10FFFF), or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i);

// The code point of the character of `length` bytes (from Utf8Length) at text[i].
char32_t Utf8Code(std::string_view text, size_t i, size_t length);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t code);
