// The translations of the program's texts: a gettext catalogue (.mo) read from memory, and the
// choice of the catalogue that the user's language settings ask for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MessageCatalog {
 public:
  // The catalogue held in the bytes of a .mo file, or nothing when they are not one.
  static std::optional<MessageCatalog> Parse(std::string_view bytes);
  // The translation of the English text, or the text itself when the catalogue has none.
  const char* Translate(const char* text) const;

 private:
  std::unordered_map<std::string, std::string> m_messages;
};

// The languages the environment asks for, most wanted first, as gettext reads it: every entry
// of LANGUAGE (unless the locale is plainly "C" or "POSIX"), then the first set of LC_ALL,
// LC_MESSAGES and LANG. Each is the bare name ("de_DE", "pt_BR"), without codeset or modifier.
std::vector<std::string> WantedLanguages(
    const std::function<const char*(const char*)>& environment);

// The first wanted language (with or without codeset and modifier) that one of the available
// catalogues serves, by its full name, its language alone ("de_AT" takes "de") or another
// region's catalogue of the language ("pt_PT" takes "pt_BR"), but never Simplified Chinese for
// Traditional ("zh_TW"); "" for English, which needs no catalogue, when English comes first or
// nothing fits.
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available);
