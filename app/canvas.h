// The OpenGL canvas with the three graphs.
#pragma once

#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <functional>

#include "graph/held_curves.h"
#include "graph/scene.h"
#include "graph/view_state.h"
#include "io/view_settings.h"

class Simulation;

// The OpenGL attribute list the canvas is created with; filled by the application at start-up.
extern int* g_glAttributes;

class MyGLCanvas : public wxGLCanvas {
 public:
  MyGLCanvas(wxWindow* parent, const Simulation& state, wxWindowID id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0, const wxString& name = "MyGLCanvas");
  ~MyGLCanvas() override;

  // Gives every graph back its automatic range.
  void FollowData();
  // The graphs in their current ranges drawn offscreen at width x height pixels, as the window
  // would show them at that size; an empty image when OpenGL cannot draw it.
  wxImage Picture(int width, int height, const SceneStyle& style);

  // A time-domain scan is in progress; set and cleared by the measurement only.
  bool m_tdActive = false;

  // The graphs' ranges and the drag in progress; ask for a repaint after changing them.
  GraphViewState& ViewState() { return m_viewState; }
  // How the graphs are drawn (palette, legend, readouts, text size); the paint adds the
  // screen's scale. Ask for a repaint after changing it.
  SceneStyle& Style() { return m_style; }
  // The style of a picture for a file, the clipboard or the printer: the pointer's mark stays on
  // the screen.
  SceneStyle FigureStyle() const {
    SceneStyle style = m_style;
    style.pointerGraph = -1;
    return style;
  }
  // The legend, readouts, text size and graph ranges, as settings files carry them.
  ViewSettings View() const { return ViewOf(m_style, m_viewState.Views()); }
  void ShowView(const ViewSettings& view) {
    ::ShowView(view, m_style, m_viewState.Views());
    Refresh(false);
  }
  // Called with what the graphs show, in words and numbers, each time the picture has held still
  // for a moment after a change (not at every frame of a drag or a scan).
  void OnDescribed(std::function<void(const wxString&)> describe) { m_describe = describe; }
  // Called with what lies under the pointer or the keyboard's cursor in words, each time that
  // changes; "" once neither is over a graph.
  void OnPointed(std::function<void(const wxString&)> pointed) { m_pointed = pointed; }
  // What the graphs show now, one line per graph, after what lies under the pointer.
  wxString Description() const;

 private:
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnSettled(wxTimerEvent& event);
  void TakeFocusFromPointer(bool pressed);
  // Frames the graph with the keyboard's attention.
  void PaintKeyFocus(const Scene& scene) const;

  HitResult HitTest(int px, int py) const;

  const Simulation& m_state;
  wxGLContext* m_context;
  GraphViewState m_viewState;
  SceneStyle m_style;
  // The focus frame is drawn: the keyboard brought the focus here or chose a graph.
  bool m_keyFocusShown = false;
  // The pointer asked for the focus, which comes without the frame.
  bool m_pointerTakesFocus = false;
  wxTimer m_settle;
  std::function<void(const wxString&)> m_describe;
  wxString m_described;
  // Enter on the graphs puts a cursor on the graph the keys work on, which Left and Right move.
  bool m_keyCursor = false;
  std::function<void(const wxString&)> m_pointed;
  wxString m_pointerReading;

  wxDECLARE_EVENT_TABLE();
};
