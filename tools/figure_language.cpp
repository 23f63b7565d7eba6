#include "tools/figure_language.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "graph/scene_words.h"
#include "io/file_access.h"
#include "io/message_catalog.h"
#include "sim/translatable.h"
#include "tools/tool_folder.h"

namespace {

// A catalogue holds a few hundred texts; anything much larger is not one.
constexpr long kLargestCatalogue = 4 << 20;

// The folders that hold locale/<language>/LC_MESSAGES/tomoveil.mo: share/locale of an
// installation, locale/ in the build tree.
std::vector<std::string> CatalogueFolders() {
  std::vector<std::string> folders;
  for (const std::string& tool : ToolFolders()) {
    folders.push_back(tool + "/../share/locale");
    folders.push_back(tool + "/../locale");
  }
  return folders;
}

std::string CataloguePath(const std::string& folder, const std::string& language) {
  return folder + "/" + language + "/LC_MESSAGES/tomoveil.mo";
}

// The catalogue in use, for the core's translator, which is a plain function.
std::shared_ptr<const MessageCatalog>& UsedCatalogue() {
  static std::shared_ptr<const MessageCatalog> catalogue;
  return catalogue;
}

std::string TranslateMessage(const char* english) {
  return UsedCatalogue()->Translate(english);
}

}  // namespace

std::string UseFigureLanguage(const std::string& language) {
  std::vector<std::string> available;
  std::error_code ignored;
  for (const std::string& folder : CatalogueFolders()) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      const std::string name = entry.path().filename().string();
      if (std::filesystem::is_regular_file(CataloguePath(folder, name), ignored)) {
        available.push_back(name);
      }
    }
  }
  const std::string chosen = ChooseLanguage({language}, available);
  if (chosen.empty()) {
    const std::string bare = language.substr(0, language.find_first_of("_.@"));
    if (bare == "en" || bare == "C" || bare == "POSIX") {
      SetSceneTranslator(nullptr);
      SetTranslator(nullptr);
      return "";
    }
    std::string known = "en";
    for (const std::string& name : available) known += ", " + name;
    return "--lang takes a language with a catalogue (" + known + "), not '" + language + "'";
  }
  for (const std::string& folder : CatalogueFolders()) {
    const std::string file = CataloguePath(folder, chosen);
    if (!std::filesystem::is_regular_file(file, ignored)) continue;
    std::string bytes;
    if (std::string error = ReadTextFile(file, kLargestCatalogue, bytes); !error.empty()) {
      return error;
    }
    std::optional<MessageCatalog> catalog = MessageCatalog::Parse(bytes);
    if (!catalog) return file + ": not a message catalogue";
    auto shared = std::make_shared<const MessageCatalog>(std::move(*catalog));
    SetSceneTranslator([shared](const char* english) { return shared->Translate(english); });
    UsedCatalogue() = shared;
    SetTranslator(TranslateMessage);
    return "";
  }
  return "";
}
