#include "app/app.h"

#include <wx/glcanvas.h>

#include "app/frame.h"
#include "graph/canvas.h"
#include "sim/scan_slice.h"

int* g_glAttributes = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(MyApp, wxApp);

// The base class's OnInit is not called: the program takes no command-line options.
bool MyApp::OnInit() {
  static int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};
  g_glAttributes = attributes;
  g_frame = new MyFrame(nullptr, "Tomoveil OCT Simulation", wxDefaultPosition, wxSize(1000, 800));
  g_frame->Show(true);
  Connect(wxEVT_IDLE, wxIdleEventHandler(MyApp::OnIdle));
  SetTopWindow(g_frame);
  return true;
}

void MyApp::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!g_canvas->m_tdActive) return;
  MeasureScanSlice(*g_frame);
  g_frame->SetStatusText(wxString::Format("Time-domain OCT point %i of %i", g_frame->m_tdPoint,
                                          g_frame->m_measureCount),
                         0);
  g_canvas->Refresh(false);
  // GTK sends no further idle events unless asked; asking only while a scan runs lets the
  // scan finish without input and leaves an idle program at rest.
  event.RequestMore(g_canvas->m_tdActive);
}
