// Moving and zooming the graphs with the mouse, and restoring them with the space bar: the
// events in the view state's terms.
#include <wx/event.h>

#include "graph/canvas.h"

namespace {

PointerButton ButtonOf(const wxMouseEvent& event) {
  switch (event.GetButton()) {
    case wxMOUSE_BTN_LEFT:
      return PointerButton::kLeft;
    case wxMOUSE_BTN_RIGHT:
      return PointerButton::kRight;
    default:
      return PointerButton::kOther;
  }
}

}  // namespace

HitResult MyGLCanvas::HitTest(int px, int py) const {
  int width = 0;
  int height = 0;
  GetClientSize(&width, &height);
  return HitGraph(px, py, width, height);
}

void MyGLCanvas::OnMouse(wxMouseEvent& event) {
  const HitResult hit = HitTest(event.GetX(), event.GetY());
  bool changed = false;
  // ButtonDown is false for double clicks, which therefore start no drag.
  if (event.ButtonDown()) {
    m_viewState.Press(ButtonOf(event), hit);
  } else if (event.ButtonUp()) {
    changed = m_viewState.Release(hit);
  } else if (event.Leaving()) {
    m_viewState.Leave();
  } else if (event.Dragging()) {
    changed = m_viewState.Drag(hit);
  }
  if (changed) Refresh(false);
  SetFocus();
}

void MyGLCanvas::OnKeyDown(wxKeyEvent& event) {
  const HitResult hit = HitTest(event.GetX(), event.GetY());
  if (event.GetKeyCode() == WXK_SPACE && m_viewState.Restore(hit.graph)) Refresh(false);
  event.Skip();
}
