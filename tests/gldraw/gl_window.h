// An OpenGL context on a small window of the X display, for tests that draw for real.
#pragma once

// Opens the display, makes a double-buffered RGB window of the given size and makes its
// context current; returns an error text, or an empty one on success.
const char* OpenGlWindow(int width, int height);

void CloseGlWindow();
