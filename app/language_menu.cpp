#include "app/language_menu.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <algorithm>
#include <vector>

#include "app/frame.h"

namespace {

std::string& Language() {
  static std::string language;
  return language;
}

// The name a speaker of the language gives it ("Deutsch", "简体中文"), from the toolkit's table.
wxString OwnName(const std::string& language) {
  const wxLanguageInfo* info = wxLocale::FindLanguageInfo(language);
  if (!info) return language;
  return info->DescriptionNative.empty() ? info->Description : info->DescriptionNative;
}

}  // namespace

const std::string& WindowLanguage() {
  return Language();
}

void SetWindowLanguage(const std::string& language) {
  Language() = language;
}

std::string RememberedLanguage() {
  wxString language;
  wxConfigBase::Get()->Read("language", &language);
  return language.utf8_string();
}

wxMenu* MakeLanguageMenu(wxFrame* frame) {
  std::vector<std::string> languages = {"en"};
  if (wxTranslations* translations = wxTranslations::Get()) {
    for (const wxString& name : translations->GetAvailableTranslations("tomoveil")) {
      languages.push_back(name.utf8_string());
    }
  }
  std::sort(languages.begin() + 1, languages.end());
  languages.resize(std::min<size_t>(languages.size(), ID_LANGUAGE_LAST - ID_LANGUAGE + 1));
  wxMenu* menu = new wxMenu;
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string& language = languages[i];
    wxMenuItem* item =
        menu->AppendRadioItem(ID_LANGUAGE + static_cast<int>(i),
                              language == "en" ? wxString("English") : OwnName(language));
    if (language == (WindowLanguage().empty() ? "en" : WindowLanguage())) item->Check();
  }
  frame->Bind(
      wxEVT_MENU,
      [frame, languages](wxCommandEvent& event) {
        const std::string& chosen = languages[event.GetId() - ID_LANGUAGE];
        wxConfigBase::Get()->Write("language", wxString::FromUTF8(chosen));
        wxConfigBase::Get()->Flush();
        wxMessageBox(_("Tomoveil speaks the language chosen from its next start."), _("Language"),
                     wxOK | wxICON_INFORMATION, frame);
      },
      ID_LANGUAGE, ID_LANGUAGE_LAST);
  return menu;
}
