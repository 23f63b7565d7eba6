// Moving and zooming the graphs with the mouse, and restoring them with the space bar.
#include <wx/event.h>

#include "graph/canvas.h"

HitResult MyGLCanvas::HitTest(int px, int py) const {
  int width = 0;
  int height = 0;
  GetClientSize(&width, &height);
  return HitGraph(px, py, width, height);
}

void MyGLCanvas::OnMouse(wxMouseEvent& event) {
  const HitResult hit = HitTest(event.GetX(), event.GetY());
  // ButtonDown is false for double clicks, which therefore start no drag.
  if (event.ButtonDown()) {
    if (event.GetButton() == wxMOUSE_BTN_LEFT) {
      m_lastX = hit.x;
      m_lastY = hit.y;
      m_panGraph = hit.graph;
      m_zoomGraph = -1;
    } else if (event.GetButton() == wxMOUSE_BTN_RIGHT) {
      m_zoomGraph = hit.graph;
      m_lastX = hit.x;
      m_lastY = hit.y;
      m_panGraph = -1;
    }
  } else if (event.ButtonUp() || event.Leaving()) {
    // GTK can fold the last motion of a quick drag into the release; the release position then
    // stands in for it, so the graph ends where the pointer let go.
    if (event.ButtonUp() && (hit.x != m_lastX || hit.y != m_lastY)) DragStep(hit);
    m_panGraph = -1;
    m_zoomGraph = -1;
  } else if (event.Dragging()) {
    DragStep(hit);
  }
  SetFocus();
}

void MyGLCanvas::DragStep(const HitResult& hit) {
  const int graph = m_panGraph >= 0 ? m_panGraph : m_zoomGraph;
  if (graph < 0) return;
  PlotRange& range = m_views[graph].range;
  if (m_panGraph >= 0) {
    MoveRange(range, m_lastX - hit.x, m_lastY - hit.y);
  } else {
    ZoomRange(range, m_lastX - hit.x, m_lastY - hit.y);
  }
  m_lastX = hit.x;
  m_lastY = hit.y;
  m_views[graph].autoRange = false;
  Refresh(false);
}

void MyGLCanvas::OnKeyDown(wxKeyEvent& event) {
  const HitResult hit = HitTest(event.GetX(), event.GetY());
  if (event.GetKeyCode() == WXK_SPACE && hit.graph != -1) {
    m_views[hit.graph].autoRange = true;
    Refresh(false);
  }
  event.Skip();
}
