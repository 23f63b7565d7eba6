#include "app/app.h"

#include <wx/filename.h>
#include <wx/glcanvas.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/accessibility.h"
#include "app/canvas.h"
#include "app/frame.h"
#include "app/language_menu.h"
#include "app/toolkit_text.h"
#include "graph/scene_words.h"
#include "io/message_catalog.h"
#include "io/program_texts.h"
#include "sim/b_scan.h"
#include "sim/scan_slice.h"
#include "sim/translatable.h"

int* g_glAttributes = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(MyApp, wxApp);

namespace {

std::string TranslateThroughToolkit(const char* english) {
  return wxGetTranslation(ToolkitText(english)).utf8_string();
}

// GTK's own texts (file chooser, dialog buttons, shortcut names) come from its gettext catalogues,
// which follow the message locale alone; LANGUAGE makes them follow the language chosen here
// (pt_BR for a pt_PT user), and gettext reads LANGUAGE under any locale but a plain "C" one.
// LC_NUMERIC and the others but LC_CTYPE stay "C", so that no number read or written changes
// with the language.
void UseMessageLocale(const std::string& language) {
  setenv("LANGUAGE", language.c_str(), 1);
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  // Translated messages come in the character set of LC_CTYPE: UTF-8, as the toolkit takes them,
  // so that the C library's reasons in a file message (and GLib's copies of them) keep their
  // accents instead of a question mark for each. It classifies characters alone; no number
  // read or written depends on it.
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The texts in the language the environment asks for, from the catalogues beside the program:
// share/locale once installed, locale/ in the build tree.
void UseCatalogues() {
  const wxString programs = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(programs + "/../share/locale");
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(programs + "/../locale");
  wxTranslations* translations = new wxTranslations;
  wxTranslations::Set(translations);
  std::vector<std::string> available;
  for (const wxString& name : translations->GetAvailableTranslations("tomoveil")) {
    available.push_back(name.ToStdString());
  }
  // The language chosen in View > Language comes before the environment's.
  std::vector<std::string> wanted = WantedLanguages(std::getenv);
  if (const std::string remembered = RememberedLanguage(); !remembered.empty()) {
    wanted.insert(wanted.begin(), remembered);
  }
  const std::string language = ChooseLanguage(wanted, available);
  SetWindowLanguage(language);
  if (language.empty()) return;
  UseMessageLocale(language);
  translations->SetLanguage(language);
  translations->AddStdCatalog();  // the toolkit's own dialog texts, where its catalogues exist
  translations->AddCatalog("tomoveil");
  SetTranslator(TranslateThroughToolkit);
  SetSceneTranslator(TranslateThroughToolkit);
}

}  // namespace

// The base class's OnInit is not called: main reads the command line, the toolkit's options
// included.
bool MyApp::OnInit() {
  static int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};
  g_glAttributes = attributes;
  // Settings of the program's own (the language chosen) under ~/.config, as the desktop keeps them.
  wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
  UseCatalogues();
  DeferMenuItemActions();
  g_frame =
      new MyFrame(nullptr, _("Tomoveil OCT Simulation"), wxDefaultPosition, wxSize(1000, 800));
  g_frame->Show(true);
  Connect(wxEVT_IDLE, wxIdleEventHandler(MyApp::OnIdle));
  m_scanPace.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); });
  SetTopWindow(g_frame);
  // After Show, so that a refusal's message has the window to stand over.
  if (!m_openAtStart.empty()) g_frame->OpenSettingsFile(m_openAtStart);
  return true;
}

void MyApp::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!g_canvas->m_tdActive) {
    // The B-scan's lines once the 1-D graphs are complete, a slice at a time, so that a control
    // moved meanwhile answers at once.
    if (!g_frame->BScanPending()) return;
    MeasureBScanSlice(*g_frame);
    event.RequestMore(g_frame->BScanPending());
    return;
  }
  if (m_scanPace.IsRunning()) return;
  m_scanSlices.Measure(*g_frame);
  g_frame->SetStatusText(wxString::Format(wxGetTranslation(kScanProgress), g_frame->m_tdPoint,
                                          g_frame->m_measureCount),
                         0);
  g_canvas->Refresh(false);
  // GTK sends no further idle events unless asked; asking only while a scan runs lets the
  // scan finish without input and leaves an idle program at rest. A real-time scan waits
  // for its next points on a timer instead, which wakes the idle processing.
  const std::chrono::milliseconds wait = m_scanSlices.Wait(*g_frame);
  if (g_canvas->m_tdActive && wait.count() > 0) {
    m_scanPace.StartOnce(static_cast<int>(wait.count()));
  } else {
    event.RequestMore(g_canvas->m_tdActive);
  }
}
