// The program's entry point: the two options every packaged program answers, then the window
// with the toolkit's release-mode settings, opening the settings file named, if any.
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "version.h"

#define TOMOVEIL_SYNOPSIS "tomoveil [--help | --version | FILE]"

namespace {

const char kHelp[] =
    "Usage: " TOMOVEIL_SYNOPSIS
    "\n"
    "\n"
    "Tomoveil is an interactive teaching simulator of optical coherence tomography (OCT): one\n"
    "window with three live graphs (the pulse, the spectra, and the actual and measured scatter\n"
    "against depth) and a tabbed panel of sliders for the material, the pulse and the\n"
    "measurement. Without options it opens that window; tomoveil-sim runs the same simulation\n"
    "without one. FILE, a settings file (saved by the window, the page or tomoveil-sim --json,\n"
    "or lines of NAME=VALUE) or a lesson (.tomoveil-lesson), is opened as File > Open Settings\n"
    "opens it; a lesson's texts are shown beside the window.\n"
    "\n"
    "  -h, --help     print this text and exit\n"
    "      --version  print the version and exit\n";

const char kVersion[] =
    "tomoveil " TOMOVEIL_VERSION
    "\n"
    "Copyright (C) 2019 The Tomoveil Project.\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

int main(int argc, char** argv) {
  // The window itself takes no options, the toolkit's own included; "--" lets a file's name
  // begin with "-".
  const char* file = nullptr;
  const int first = argc > 1 && !std::strcmp(argv[1], "--") ? 2 : 1;
  if (argc > first) {
    if (first == 1 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (first == 1 && !std::strcmp(argv[1], "--version")) {
      std::fputs(kVersion, stdout);
      return 0;
    }
    if (argc > first + 1 || !*argv[first] || (first == 1 && argv[1][0] == '-')) {
      std::fprintf(stderr, "tomoveil: unknown argument '%s'; usage: " TOMOVEIL_SYNOPSIS "\n",
                   argv[argc > first + 1 ? first + 1 : 1]);
      return 2;
    }
    file = argv[first];
  }
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  MyApp* app = new MyApp;
  if (file) app->OpenAtStart(wxString::FromUTF8(file));
  wxApp::SetInstance(app);
  // The toolkit starts here and opens the display (Wayland or X11, as GDK_BACKEND,
  // WAYLAND_DISPLAY and DISPLAY say) once, for the whole run: a display opened and closed before
  // it would leave an X server that resets when its last client leaves resetting as the toolkit
  // connects, and GTK would abort. Its own message names no program, so it is replaced. The wide
  // arguments are made once here: each char** entry would convert them again, and lose a copy.
  const wxString program = wxString::FromUTF8(argv[0]);
  wxChar* arguments[] = {const_cast<wxChar*>(program.wc_str()), nullptr};
  int count = 1;
  bool started;
  {
    wxLogNull quiet;
    started = wxInitialize(count, arguments);
  }
  if (!started) {
    std::fputs("tomoveil: cannot open display\n", stderr);
    return 1;
  }
  // wxEntry finds the toolkit started and leaves it to the matching wxUninitialize.
  const int status = wxEntry(count, arguments);
  wxUninitialize();
  return status;
}
