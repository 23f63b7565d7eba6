#include "canvas.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

#include "plot.h"
#include "simulation.h"

MyGLCanvas::MyGLCanvas(wxWindow* parent, const Simulation& state, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, id, g_glAttributes, pos, size, style, name),
      m_state(state),
      m_context(new wxGLContext(this)) {
  SetBackgroundColour(*wxLIGHT_GREY);
}

MyGLCanvas::~MyGLCanvas() {
  delete m_context;
}

void MyGLCanvas::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Before the first paint there is no GL state to adjust; that paint reads the size itself.
  if (!m_glReady) return;
  GetClientSize(&m_width, &m_height);
  SetCurrent(*m_context);
  glViewport(0, 0, m_width, m_height);
  LoadProjection();
}

// Left empty because PaintScene clears the whole drawable; an erase before it would only flicker.
void MyGLCanvas::OnEraseBackground(wxEraseEvent&) {}

void MyGLCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);  // the toolkit needs a paint context during a paint; GL draws, not it
  SetCurrent(*m_context);
  if (!m_glReady) {
    GetClientSize(&m_width, &m_height);
    SetCurrent(*m_context);
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 0);
    LoadProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_glReady = true;
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawGraph(kPulseGraph);
  DrawGraph(kSpectraGraph);
  DrawGraph(kScatterGraph);
  glFlush();
  SwapBuffers();
}

// The whole client area becomes the unit square, origin at the bottom left.
void MyGLCanvas::LoadProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
}

void MyGLCanvas::DrawGraph(GraphId graph) {
  if (!GraphDrawn(graph, m_state)) return;
  if (m_autoRange[graph]) SetRange(graph, AutoRange(graph, m_state));
  const PlotRange r = Range(graph);
  const PlotRect rect = GraphRect(graph);
  for (const GraphCurve& curve : GraphCurves(graph, m_state)) {
    glColor3f(curve.colour.r, curve.colour.g, curve.colour.b);
    if (curve.shown) {
      PlotCurve(curve.count, curve.x, curve.samples, r.xmin, r.xmax, r.ymin, r.ymax, rect.left,
                rect.bottom, rect.right, rect.top, curve.mode);
    }
  }
  const GraphAxes axes = AxesOf(graph);
  glColor3f(1, 1, 1);
  DrawAxes(axes.title, axes.xName, axes.yName, r.xmin * axes.xTimes / axes.xOver,
           r.xmax * axes.xTimes / axes.xOver, r.ymin, r.ymax, rect.left, rect.bottom, rect.right,
           rect.top);
}

PlotRange MyGLCanvas::Range(int graph) const {
  return {m_xMin[graph], m_xMax[graph], m_yMin[graph], m_yMax[graph]};
}

void MyGLCanvas::SetRange(int graph, const PlotRange& range) {
  m_xMin[graph] = range.xmin;
  m_xMax[graph] = range.xmax;
  m_yMin[graph] = range.ymin;
  m_yMax[graph] = range.ymax;
}

// The handlers, all bound for any window identifier.
// clang-format off
wxBEGIN_EVENT_TABLE(MyGLCanvas, wxGLCanvas)
  EVT_SIZE(MyGLCanvas::OnSize)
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
wxEND_EVENT_TABLE()
