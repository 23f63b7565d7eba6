// The tool built without Mesa's offscreen renderer or libpng writes no PNG.
#include "tools/figure_png.h"

std::string WritePng(const std::string&, const Scene&) {
  return "this tomoveil-sim was built without PNG output (it needs OSMesa and libpng)";
}
