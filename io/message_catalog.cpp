#include "io/message_catalog.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kMagic = 0x950412de;
// The same four bytes reversed, as they read when the file has the other byte order.
constexpr uint32_t kSwappedMagic = 0xde120495;

class MoReader {
 public:
  MoReader(std::string_view bytes, bool swapped) : m_bytes(bytes), m_swapped(swapped) {}

  // The 32-bit word at offset, or nothing past the end.
  std::optional<uint32_t> Word(uint64_t offset) const {
    if (offset + 4 > m_bytes.size()) return std::nullopt;
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = static_cast<unsigned char>(m_bytes[offset + i]);
      // Byte 0 goes to bits 0 to 7 of a little-endian word, or to bits 24 to 31 of a swapped one.
      word |= byte << (m_swapped ? 24 - 8 * i : 8 * i);
    }
    return word;
  }

  // The string the descriptor (length, offset) at `at` names, which must end in a NUL.
  std::optional<std::string_view> String(uint64_t at) const {
    const auto length = Word(at), offset = Word(at + 4);
    if (!length || !offset) return std::nullopt;
    const uint64_t end = uint64_t{*offset} + *length;
    // The length leaves out the NUL, which must itself lie inside the bytes, hence >= and not >.
    if (end >= m_bytes.size() || m_bytes[end] != '\0') return std::nullopt;
    return m_bytes.substr(*offset, *length);
  }

 private:
  std::string_view m_bytes;
  bool m_swapped;
};

// "de_DE.UTF-8@euro" to "de_DE".
std::string BareName(std::string_view locale) {
  return std::string(locale.substr(0, locale.find_first_of(".@")));
}

bool IsPlainLocale(std::string_view name) {
  return name == "C" || name == "POSIX";
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes) {
  const auto first = MoReader(bytes, false).Word(0);
  if (!first || (*first != kMagic && *first != kSwappedMagic)) return std::nullopt;
  const MoReader mo(bytes, *first == kSwappedMagic);
  const auto revision = mo.Word(4), count = mo.Word(8);
  const auto originals = mo.Word(12), translations = mo.Word(16);
  if (!revision || !count || !originals || !translations || (*revision >> 16) > 1) {
    return std::nullopt;
  }
  MessageCatalog catalog;
  // Nothing is reserved from the count, so one too large for the file just ends in a refusal at
  // the first descriptor past the end.
  for (uint64_t i = 0; i < *count; ++i) {
    const auto original = mo.String(*originals + 8 * i);
    const auto translation = mo.String(*translations + 8 * i);
    if (!original || !translation) return std::nullopt;
    // The header has the empty text; a plural form's English singular ends at its first NUL
    // and so does its first translation.
    if (original->empty()) continue;
    const std::string_view singular = original->substr(0, original->find('\0'));
    catalog.m_messages.emplace(singular, translation->substr(0, translation->find('\0')));
  }
  return catalog;
}

// The result points into the catalogue or is the argument itself, so it lasts only as long as they
// do.
const char* MessageCatalog::Translate(const char* text) const {
  const auto found = m_messages.find(text);
  return found == m_messages.end() || found->second.empty() ? text : found->second.c_str();
}

std::vector<std::string> WantedLanguages(
    const std::function<const char*(const char*)>& environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  std::vector<std::string> wanted;
  const char* list = environment("LANGUAGE");
  if (list && !IsPlainLocale(BareName(locale))) {
    std::string_view rest = list;
    while (!rest.empty()) {
      // For "de:fr" colon is 2, which takes "de" and leaves "fr"; with no colon left, min turns
      // npos into the length and the last entry is taken whole. Empty entries are skipped.
      const size_t colon = std::min(rest.find(':'), rest.size());
      if (colon > 0) wanted.push_back(BareName(rest.substr(0, colon)));
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
  }
  if (!locale.empty()) wanted.push_back(BareName(locale));
  return wanted;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available) {
  const auto has = [&available](const std::string& name) {
    return std::find(available.begin(), available.end(), name) != available.end();
  };
  for (const std::string& wantedName : wanted) {
    const std::string name = BareName(wantedName);
    const std::string language = name.substr(0, name.find('_'));
    if (IsPlainLocale(name) || language == "en") return "";
    if (has(name)) return name;
    if (has(language)) return language;
    // Chinese regions write other characters: Simplified (zh_CN) serves zh, zh_CN and zh_SG
    // alone, and Traditional (zh_TW, zh_HK, zh_MO) stays English rather than take them.
    if (language == "zh") {
      const std::string region = name.size() > 3 ? name.substr(3) : "";
      if ((region.empty() || region == "SG") && has("zh_CN")) return "zh_CN";
      continue;
    }
    // Another region's catalogue of the language serves the rest: pt_PT reads pt_BR.
    for (const std::string& other : available) {
      if (other.rfind(language + "_", 0) == 0) return other;
    }
  }
  return "";
}
