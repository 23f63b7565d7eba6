#include "io/message_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

void PutWord(std::string& bytes, uint32_t word, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    bytes += static_cast<char>((word >> shift) & 0xff);
  }
}

// A .mo file as msgfmt lays it out: header, the two descriptor tables, then the strings.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& messages,
                   bool bigEndian = false) {
  const uint32_t n = static_cast<uint32_t>(messages.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  std::string strings;
  std::vector<uint32_t> table;
  uint32_t offset = translations + 8 * n;
  std::vector<std::string> all;
  for (const auto& m : messages) all.push_back(m.first);
  for (const auto& m : messages) all.push_back(m.second);
  for (const std::string& s : all) {
    table.push_back(static_cast<uint32_t>(s.size()));
    table.push_back(offset + static_cast<uint32_t>(strings.size()));
    strings += s;
    strings += '\0';
  }
  std::string bytes;
  for (uint32_t word : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) {
    PutWord(bytes, word, bigEndian);
  }
  for (uint32_t word : table) PutWord(bytes, word, bigEndian);
  return bytes + strings;
}

const std::vector<std::pair<std::string, std::string>> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"&Quit", "&Beenden"},
    {"Wavelength (nm):", "Wellenlänge (nm):"},
    {std::string("point\0points", 12), std::string("Punkt\0Punkte", 12)},
    {"Untranslated", ""},
};

TEST(MessageCatalog, TranslatesWhatItHoldsInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    const auto catalog = MessageCatalog::Parse(MoFile(kGerman, bigEndian));
    ASSERT_TRUE(catalog) << bigEndian;
    EXPECT_STREQ(catalog->Translate("&Quit"), "&Beenden");
    EXPECT_STREQ(catalog->Translate("Wavelength (nm):"), "Wellenlänge (nm):");
    EXPECT_STREQ(catalog->Translate("point"), "Punkt");
    // Texts it lacks, or holds with no translation, stay English; the header is no message.
    EXPECT_STREQ(catalog->Translate("Bandwidth (nm):"), "Bandwidth (nm):");
    EXPECT_STREQ(catalog->Translate("Untranslated"), "Untranslated");
    EXPECT_STREQ(catalog->Translate(""), "");
  }
}

TEST(MessageCatalog, RefusesWhatIsNoCatalogue) {
  const std::string good = MoFile(kGerman);
  std::string noNul = good;
  noNul.back() = 'x';  // the last translation runs off the end
  std::string badOffset = good;
  badOffset[28 + 6] = '\x7f';  // the first original's offset far past the end
  std::string revision = good;
  revision[6] = 2;  // major revision 2
  for (const std::string& bytes :
       {std::string(), std::string("\xde\x12\x04"), good.substr(0, 27), good.substr(0, 60), noNul,
        badOffset, revision, std::string(64, 'x')}) {
    EXPECT_FALSE(MessageCatalog::Parse(bytes)) << bytes.size();
  }
}

TEST(CatalogueLanguage, FollowsTheEnvironmentAsGettextDoes) {
  const std::vector<std::string> available = {"de", "fr", "es", "pt_BR", "zh_CN"};
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> wanted;
    std::string chosen;
  };
  const Case cases[] = {
      {{}, {}, ""},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "de"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR"}, "fr"},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES@euro"}}, {"es_ES"}, "es"},
      {{{"LANG", "pt_BR.UTF-8"}}, {"pt_BR"}, "pt_BR"},
      // Portuguese of Portugal reads Brazil's; Traditional Chinese is not served by Simplified,
      // whose characters it does not write, and says English; plain Chinese is Simplified.
      {{{"LANG", "pt_PT.UTF-8"}}, {"pt_PT"}, "pt_BR"},
      {{{"LANG", "zh_TW.UTF-8"}}, {"zh_TW"}, ""},
      {{{"LANG", "zh_HK.UTF-8"}}, {"zh_HK"}, ""},
      {{{"LANGUAGE", "zh"}, {"LANG", "de_DE.UTF-8"}}, {"zh", "de_DE"}, "zh_CN"},
      {{{"LANG", "zh_SG.UTF-8"}}, {"zh_SG"}, "zh_CN"},
      {{{"LANG", "zh_CN.GB2312"}}, {"zh_CN"}, "zh_CN"},
      {{{"LANGUAGE", "it:fr:de"}, {"LANG", "it_IT.UTF-8"}}, {"it", "fr", "de", "it_IT"}, "fr"},
      {{{"LANGUAGE", "::de_AT:"}}, {"de_AT"}, "de"},
      // English asked for first wins over a catalogue further down.
      {{{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, {"en_GB", "de", "de_DE"}, ""},
      // The plain C locale switches LANGUAGE off.
      {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, {"C"}, ""},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}}, {"POSIX"}, ""},
      {{{"LANG", ""}, {"LC_MESSAGES", "es_MX.UTF-8"}}, {"es_MX"}, "es"},
  };
  for (const Case& c : cases) {
    const auto environment = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    const std::vector<std::string> wanted = WantedLanguages(environment);
    EXPECT_EQ(wanted, c.wanted);
    EXPECT_EQ(ChooseLanguage(wanted, available), c.chosen);
  }
}

}  // namespace
