#include "app/canvas.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

#include "app/gldraw_log.h"
#include "app/toolkit_text.h"
#include "graph/b_scan_panel.h"
#include "graph/gl/gl_painter.h"
#include "graph/graph_description.h"
#include "sim/simulation.h"

namespace {
// How long the picture holds still before its description is renewed.
constexpr int kSettleMilliseconds = 300;
}  // namespace

MyGLCanvas::MyGLCanvas(wxWindow* parent, const Simulation& state, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, id, g_glAttributes, pos, size, style, name),
      m_state(state),
      m_context(new wxGLContext(this)),
      m_settle(this) {
  SetBackgroundColour(*wxLIGHT_GREY);
  SetBitmapTextErrorHandler(LogBitmapTextError);
}

MyGLCanvas::~MyGLCanvas() {
  delete m_context;
}

void MyGLCanvas::FollowData() {
  for (int graph = 0; graph < kGraphCount; ++graph) m_viewState.Restore(graph);
  Refresh(false);
}

void MyGLCanvas::OnEraseBackground(wxEraseEvent&) {}

void MyGLCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);  // the toolkit needs a paint context during a paint; GL draws, not it
  SetCurrent(*m_context);
  int width = 0;
  int height = 0;
  GetClientSize(&width, &height);
  // The client size counts logical pixels; the drawable has scale x scale device pixels to each.
  SceneStyle style = m_style;
  style.scale = std::max(1, static_cast<int>(std::lround(GetContentScaleFactor())));
  style.pixelColumns = true;
  const Scene scene =
      BuildScene(m_state, m_viewState.Views(), width * style.scale, height * style.scale, style);
  PaintScene(scene);
  if (m_keyFocusShown && HasFocus()) PaintKeyFocus(scene);
  SwapBuffers();
  const wxString reading = ToolkitText(scene.pointerReading);
  if (reading != m_pointerReading) {
    m_pointerReading = reading;
    if (m_pointed) m_pointed(reading);
  }
  if (m_describe) m_settle.StartOnce(kSettleMilliseconds);
}

wxString MyGLCanvas::Description() const {
  wxString text = m_pointerReading.empty() ? "" : m_pointerReading + "\n";
  for (int graph = 0; graph < kGraphCount; ++graph) {
    if (graph) text += "\n";
    text += ToolkitText(
        GraphDescription(static_cast<GraphId>(graph), m_state, m_viewState.Views()[graph]));
  }
  if (BScanShown(m_state)) text += "\n" + ToolkitText(BScanDescription(m_state));
  return text;
}

void MyGLCanvas::OnSettled(wxTimerEvent&) {
  const wxString text = Description();
  if (text == m_described) return;
  m_described = text;
  m_describe(text);
}

// A dashed frame just outside the graph's rectangle as the scene lays it out, in the ink.
void MyGLCanvas::PaintKeyFocus(const Scene& scene) const {
  const auto graph =
      std::find_if(scene.graphs.begin(), scene.graphs.end(),
                   [&](const SceneGraph& g) { return g.graph == m_viewState.KeyGraph(); });
  if (graph == scene.graphs.end()) return;
  const PlotRect rect = graph->clip;
  const double gap = 0.008;
  const Rgb ink = m_style.palette.ink;
  glColor3d(ink.r, ink.g, ink.b);
  glLineWidth(2);
  glLineStipple(3, 0xAAAA);
  glEnable(GL_LINE_STIPPLE);
  glBegin(GL_LINE_LOOP);
  glVertex2d(rect.left - gap, rect.bottom - gap);
  glVertex2d(rect.right + gap, rect.bottom - gap);
  glVertex2d(rect.right + gap, rect.top + gap);
  glVertex2d(rect.left - gap, rect.top + gap);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

// The handlers, all bound for any window identifier.
// clang-format off
wxBEGIN_EVENT_TABLE(MyGLCanvas, wxGLCanvas)
  EVT_ERASE_BACKGROUND(MyGLCanvas::OnEraseBackground)
  EVT_PAINT(MyGLCanvas::OnPaint)
  EVT_LEFT_DOWN(MyGLCanvas::OnMouse)
  EVT_LEFT_UP(MyGLCanvas::OnMouse)
  EVT_LEFT_DCLICK(MyGLCanvas::OnMouse)
  EVT_MIDDLE_DOWN(MyGLCanvas::OnMouse)
  EVT_MIDDLE_UP(MyGLCanvas::OnMouse)
  EVT_MIDDLE_DCLICK(MyGLCanvas::OnMouse)
  EVT_RIGHT_DOWN(MyGLCanvas::OnMouse)
  EVT_RIGHT_UP(MyGLCanvas::OnMouse)
  EVT_RIGHT_DCLICK(MyGLCanvas::OnMouse)
  EVT_MOUSE_AUX1_DOWN(MyGLCanvas::OnMouse)
  EVT_MOUSE_AUX1_UP(MyGLCanvas::OnMouse)
  EVT_MOUSE_AUX1_DCLICK(MyGLCanvas::OnMouse)
  EVT_MOUSE_AUX2_DOWN(MyGLCanvas::OnMouse)
  EVT_MOUSE_AUX2_UP(MyGLCanvas::OnMouse)
  EVT_MOUSE_AUX2_DCLICK(MyGLCanvas::OnMouse)
  EVT_MOTION(MyGLCanvas::OnMouse)
  EVT_LEAVE_WINDOW(MyGLCanvas::OnMouse)
  EVT_ENTER_WINDOW(MyGLCanvas::OnMouse)
  EVT_MOUSEWHEEL(MyGLCanvas::OnMouse)
  EVT_KEY_DOWN(MyGLCanvas::OnKeyDown)
  EVT_SET_FOCUS(MyGLCanvas::OnFocus)
  EVT_KILL_FOCUS(MyGLCanvas::OnFocus)
  EVT_TIMER(wxID_ANY, MyGLCanvas::OnSettled)
wxEND_EVENT_TABLE()
