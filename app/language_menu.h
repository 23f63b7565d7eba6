// View > Language: the window's own choice of language, remembered for its next start.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include <string>

// The language the window was started in: a catalogue's name ("de", "pt_BR"), "" for English.
const std::string& WindowLanguage();
// Sets it, once, at start.
void SetWindowLanguage(const std::string& language);
// The language chosen in the menu at an earlier run, "" when none was.
std::string RememberedLanguage();

// English and each language with a catalogue beside the program, by its own name, the one in
// use checked; a choice is remembered, and a message says it takes effect at the next start.
wxMenu* MakeLanguageMenu(wxFrame* frame);
