// The application object: start-up and the time-domain scan in idle time.
#pragma once

#include <wx/app.h>

class MyApp : public wxApp {
 public:
  bool OnInit() override;
  // Computes time-domain points for about 50 ms and shows the progress.
  virtual void OnIdle(wxIdleEvent& event);

 private:
  wxDECLARE_DYNAMIC_CLASS(MyApp);
};
