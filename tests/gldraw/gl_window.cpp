// Kept apart from the tests because Xlib's macros (None, Bool) clash with GoogleTest.
#include "tests/gldraw/gl_window.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

Display* g_display = nullptr;
Window g_window = 0;
GLXContext g_context = nullptr;

}  // namespace

const char* OpenGlWindow(int width, int height) {
  if (!g_display) g_display = XOpenDisplay(nullptr);
  if (!g_display) return "no X display";
  int attributes[] = {GLX_RGBA, GLX_RED_SIZE,     8,   GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE,
                      8,        GLX_DOUBLEBUFFER, None};
  XVisualInfo* visual = glXChooseVisual(g_display, DefaultScreen(g_display), attributes);
  if (!visual) return "no RGB double-buffered visual";
  const Window root = RootWindow(g_display, visual->screen);
  XSetWindowAttributes windowAttributes = {};
  windowAttributes.colormap = XCreateColormap(g_display, root, visual->visual, AllocNone);
  g_window = XCreateWindow(g_display, root, 0, 0, width, height, 0, visual->depth, InputOutput,
                           visual->visual, CWColormap, &windowAttributes);
  XMapWindow(g_display, g_window);
  g_context = glXCreateContext(g_display, visual, nullptr, True);
  XFree(visual);
  if (!g_context) return "no GLX context";
  if (!glXMakeCurrent(g_display, g_window, g_context)) return "cannot make the context current";
  return "";
}

void CloseGlWindow() {
  if (!g_display) return;
  glXMakeCurrent(g_display, None, nullptr);
  if (g_context) glXDestroyContext(g_display, g_context);
  if (g_window) XDestroyWindow(g_display, g_window);
  g_context = nullptr;
  g_window = 0;
  // The display stays open until the process ends: closing it makes Mesa unload its driver with
  // some of the driver's memory still held, where the leak checker can no longer name whose it is.
}
