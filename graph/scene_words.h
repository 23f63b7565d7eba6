// The words the graphs show (titles, axis names, legend, readouts) in the reader's language:
// every one passes through one translator that the front end may set. Free of the toolkit.
#pragma once

#include <functional>
#include <string>

// Takes an English text (UTF-8) and gives it in the reader's language (UTF-8).
using SceneTranslator = std::function<std::string(const char* english)>;

// Sets the translator for all scenes built after it; an empty one leaves the English.
void SetSceneTranslator(SceneTranslator translator);

// The English text as the graphs show it: translated, in UTF-16 for the bitmap fonts.
std::u16string SceneWords(const char* english);

// A number text of sim/number_text as the graphs show it: with the decimal sign of the
// translator's language, in UTF-16.
std::u16string SceneNumber(const std::string& text);

// UTF-8 and UTF-16, both ways; a malformed byte becomes U+FFFD.
std::u16string FromUtf8(const std::string& text);
std::string ToUtf8(const std::u16string& text);
