// Texts that the core builds for a person to read go out in the front end's language: the
// marker N_ leaves a text as it is and lets the message extractor collect it into the
// catalogues' template, and Translate gives it in the language the front end has chosen.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Spelt as the toolkit spells its own, so that either may come first.
#define N_(s) (s)

using Translator = std::string (*)(const char* english);

// Set once at start by a front end that shows translated texts; until then texts stay English.
void SetTranslator(Translator translator);
std::string Translate(const char* english);
// A whole sentence with values in it: the translation with each "%s" in turn replaced by the
// next value, so that a catalogue words the sentence around them as its language needs.
std::string Translate(const char* english, std::initializer_list<std::string_view> values);
