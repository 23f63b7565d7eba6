// The PNG module's entry point, the one symbol the tool looks up in it.
#include "tools/figure_png_module.h"

extern "C" __attribute__((visibility("default"))) void tomoveil_draw_png(const Scene& scene,
                                                                         std::string& png,
                                                                         std::string& error) {
  error = DrawPng(scene, png);
}
