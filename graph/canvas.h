// The OpenGL canvas with the three graphs.
#pragma once

#include <wx/glcanvas.h>

#include "graph/graphs.h"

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
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  HitResult HitTest(int px, int py) const;
  // Moves or zooms the graph of the drag in progress to the pointer's new position.
  void DragStep(const HitResult& hit);

  const Simulation& m_state;
  wxGLContext* m_context;
  GraphViews m_views;
  int m_zoomGraph = -1;
  int m_panGraph = -1;
  double m_lastX = 0;
  double m_lastY = 0;

  wxDECLARE_EVENT_TABLE();
};
