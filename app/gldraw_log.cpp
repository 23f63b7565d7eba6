// The one place where bitmap text meets the toolkit: its fatal errors go to the debug log.
#include "app/gldraw_log.h"

#include <wx/log.h>

void LogBitmapTextError(const char* message, int line) {
  if (wxLog::IsLevelEnabled(wxLOG_Debug, wxLOG_COMPONENT)) {
    wxLog::OnLog(wxLOG_Debug, message,
                 wxLogRecordInfo("gldraw", line, "glutBitmapCharacter", wxLOG_COMPONENT));
  }
  // The program ends right after this, so nothing may stay buffered.
  wxLog::FlushActive();
}
