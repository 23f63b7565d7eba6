#include "canvas.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

#include "simulation.h"

wxBEGIN_EVENT_TABLE(MyGLCanvas, wxGLCanvas)
  EVT_PAINT(MyGLCanvas::OnPaint)
  EVT_ERASE_BACKGROUND(MyGLCanvas::OnEraseBackground)
wxEND_EVENT_TABLE()

MyGLCanvas::MyGLCanvas(wxWindow* parent, const Simulation& state, wxWindowID id,
                       const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, id, g_glAttributes, pos, size, style, name),
      m_state(state),
      m_context(new wxGLContext(this)) {}

MyGLCanvas::~MyGLCanvas() { delete m_context; }

void MyGLCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);  // the toolkit needs a paint context during a paint; GL draws, not it
  SetCurrent(*m_context);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFlush();
  SwapBuffers();
}

void MyGLCanvas::OnEraseBackground(wxEraseEvent&) {}
