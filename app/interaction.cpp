// Moving and zooming the graphs with the mouse, and restoring them with the space bar: the
// events in the view state's terms.
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "app/canvas.h"
#include "graph/b_scan_panel.h"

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
  // The B-scan beside the graphs has no view to move.
  return HitGraph(px, py, GraphsWidth(m_state, width), height);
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
  } else if (event.GetEventType() == wxEVT_MOUSEWHEEL && event.ControlDown()) {
    // Ctrl and the wheel zoom the graph under the pointer, a notch as far as + and -.
    const double notches = double(event.GetWheelRotation()) / event.GetWheelDelta();
    changed = m_viewState.Zoom(hit.graph, notches * kKeyZoom);
  }
  if (m_keyFocusShown && (event.ButtonDown() || event.Dragging())) {
    m_keyFocusShown = false;
    changed = true;
  }
  // Passing over a graph reads it; a drag, or leaving it, ends the reading.
  const bool reading = event.Moving() && hit.graph != -1;
  if (reading || (m_style.pointerGraph != -1 && !m_keyCursor)) {
    m_keyCursor = false;
    m_style.pointerGraph = reading ? hit.graph : -1;
    m_style.pointerAlong = hit.x;
    changed = true;
  }
  if (changed) Refresh(false);
  TakeFocusFromPointer(event.ButtonDown());
}

// The pointer gives the canvas the focus, so that the space bar reaches it, but passing over the
// graphs does not take it from a text field being typed in: only a press does.
void MyGLCanvas::TakeFocusFromPointer(bool pressed) {
  if (HasFocus()) return;
  if (!pressed && dynamic_cast<wxTextCtrl*>(FindFocus())) return;
  m_pointerTakesFocus = true;
  SetFocus();
}

// The keys a canvas with the focus takes: Enter puts a reading cursor on the graph with the
// keyboard's attention (Enter again or Escape takes it away), which Left and Right then move; the
// arrows otherwise move the graph by a tenth of its span, + and - zoom it by a factor of the square
// root of 2, 1, 2 and 3 or Ctrl+Tab choose the graph. Space restores the graph under the pointer,
// or without one the graph with the attention. Everything else, plain Tab included, goes on as
// usual.
void MyGLCanvas::OnKeyDown(wxKeyEvent& event) {
  const HitResult hit = HitTest(event.GetX(), event.GetY());
  const int graph = m_viewState.KeyGraph();
  const int key = event.GetKeyCode();
  bool changed = false;
  bool used = true;
  switch (key) {
    case WXK_SPACE:
      changed = m_viewState.Restore(hit.graph != -1 ? hit.graph : graph);
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      m_keyCursor = !m_keyCursor;
      m_style.pointerGraph = m_keyCursor ? graph : -1;
      m_style.pointerAlong = 0.5;
      changed = true;
      break;
    case WXK_ESCAPE:
      used = m_keyCursor;
      m_keyCursor = false;
      m_style.pointerGraph = -1;
      changed = used;
      break;
    case WXK_LEFT:
    case WXK_RIGHT:
      if (m_keyCursor) {
        const double step = key == WXK_RIGHT ? kCursorStep : -kCursorStep;
        m_style.pointerAlong = std::clamp(m_style.pointerAlong + step, 0.0, 1.0);
        changed = true;
        break;
      }
      changed = m_viewState.Pan(graph, key == WXK_RIGHT ? kKeyPan : -kKeyPan, 0);
      break;
    case WXK_UP:
    case WXK_DOWN:
      changed = m_viewState.Pan(graph, 0, key == WXK_UP ? kKeyPan : -kKeyPan);
      break;
    case '+':
    case '=':
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
      changed = m_viewState.Zoom(graph, kKeyZoom);
      break;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
      changed = m_viewState.Zoom(graph, -kKeyZoom);
      break;
    case '1':
    case '2':
    case '3':
      m_viewState.SetKeyGraph(key - '1');
      if (m_keyCursor) m_style.pointerGraph = key - '1';
      changed = true;
      break;
    case WXK_TAB:
      used = event.ControlDown();
      if (used) m_viewState.NextKeyGraph(event.ShiftDown() ? -1 : 1);
      if (used && m_keyCursor) m_style.pointerGraph = m_viewState.KeyGraph();
      changed = used;
      break;
    default:
      used = false;
  }
  // A keyboard user's key frames the graph it works on; the space bar with the pointer over a
  // graph is the mouse user's, and leaves the picture as it was.
  if (used && !(key == WXK_SPACE && hit.graph != -1)) m_keyFocusShown = true;
  if (changed) Refresh(false);
  // The space bar goes on to the toolkit as it always has; the others are the canvas's own.
  if (!used || key == WXK_SPACE) event.Skip();
}

// Reached with the keyboard (Tab, wherever the pointer is), the canvas shows which graph has the
// keyboard's attention; given the focus by the pointer, the picture stays as it was.
void MyGLCanvas::OnFocus(wxFocusEvent& event) {
  m_keyFocusShown = event.GetEventType() == wxEVT_SET_FOCUS && !m_pointerTakesFocus;
  m_pointerTakesFocus = false;
  Refresh(false);
  event.Skip();
}
