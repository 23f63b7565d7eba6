// The application object: start-up and the time-domain scan in idle time.
#pragma once

#include <wx/app.h>
#include <wx/timer.h>

#include "sim/scan_slice.h"

class MyApp : public wxApp {
 public:
  bool OnInit() override;
  // The settings file the window opens once it is shown.
  void OpenAtStart(const wxString& path) { m_openAtStart = path; }
  // Computes time-domain points for about 50 ms (or those a real-time scan has due) and shows
  // the progress.
  virtual void OnIdle(wxIdleEvent& event);

 private:
  wxString m_openAtStart;
  ScanSlices m_scanSlices;
  // Brings the next idle round of a real-time scan when its next points fall due.
  wxTimer m_scanPace;

  wxDECLARE_DYNAMIC_CLASS(MyApp);
};
