// The OpenGL canvas with the three graphs.
#pragma once

#include <wx/glcanvas.h>

class Simulation;

// The OpenGL attribute list the canvas is created with; filled by the application at start-up.
extern int* g_glAttributes;

class MyGLCanvas : public wxGLCanvas {
 public:
  MyGLCanvas(wxWindow* parent, const Simulation& state, wxWindowID id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0, const wxString& name = "MyGLCanvas");
  ~MyGLCanvas() override;

  // A time-domain scan is in progress; set and cleared by the measurement only.
  bool m_tdActive = false;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  const Simulation& m_state;
  wxGLContext* m_context;

  wxDECLARE_EVENT_TABLE();
};
