// Without the toolkit the tool's fatal bitmap text errors go to standard error.
#include <cstdio>

#include "graph/gldraw_fonts.h"

void LogBitmapTextError(const char* message, int line) {
  std::fprintf(stderr, "tomoveil-sim: %s (gldraw line %d)\n", message, line);
  std::fflush(stderr);
}
