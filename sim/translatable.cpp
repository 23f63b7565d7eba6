#include "sim/translatable.h"

namespace {
Translator g_translator = nullptr;
}  // namespace

void SetTranslator(Translator translator) {
  g_translator = translator;
}

std::string Translate(const char* english) {
  return g_translator ? g_translator(english) : english;
}
