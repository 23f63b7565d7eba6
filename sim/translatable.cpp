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

std::string Translate(const char* english, std::initializer_list<std::string_view> values) {
  const std::string text = Translate(english);
  std::string filled;
  const std::string_view* value = values.begin();
  size_t from = 0;
  for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", from)) {
    filled.append(text, from, at - from);
    // A catalogue checked by msgfmt has as many "%s" as the English; one that has more keeps
    // the extra ones as they are rather than reading past the values.
    if (value == values.end()) {
      filled += "%s";
    } else {
      filled += *value++;
    }
    from = at + 2;
  }
  filled.append(text, from);
  return filled;
}
