// The program's entry point, with the toolkit's release-mode settings.
#include <wx/log.h>

#include "app.h"

int main(int argc, char** argv) {
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  wxApp::SetInstance(new MyApp);
  return wxEntry(argc, argv);
}
