// The OpenGL canvas with the three graphs.
#pragma once

#include <wx/glcanvas.h>

#include "graphs.h"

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
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  void LoadProjection();
  void DrawGraph(GraphId graph);
  HitResult HitTest(int px, int py) const;
  // Moves or zooms the graph of the drag in progress to the pointer's new position.
  void DragStep(const HitResult& hit);
  PlotRange Range(int graph) const;
  void SetRange(int graph, const PlotRange& range);

  const Simulation& m_state;
  wxGLContext* m_context;
  bool m_glReady = false;
  int m_width = 0;
  int m_height = 0;
  bool m_autoRange[kGraphCount] = {true, true, true};
  double m_xMin[kGraphCount] = {};
  double m_xMax[kGraphCount] = {};
  double m_yMin[kGraphCount] = {};
  double m_yMax[kGraphCount] = {};
  int m_zoomGraph = -1;
  int m_panGraph = -1;
  double m_lastX = 0;
  double m_lastY = 0;

  wxDECLARE_EVENT_TABLE();
};
