// The application object: start-up and the time-domain scan in idle time.
#pragma once

#include <wx/app.h>

class MyApp : public wxApp {
 public:
  bool OnInit() override;
  // The settings file the window opens once it is shown.
  void OpenAtStart(const wxString& path) { m_openAtStart = path; }
  // Computes time-domain points for about 50 ms and shows the progress.
  virtual void OnIdle(wxIdleEvent& event);

 private:
  wxString m_openAtStart;

  wxDECLARE_DYNAMIC_CLASS(MyApp);
};
