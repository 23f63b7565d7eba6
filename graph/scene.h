// The picture of the three graphs drawn with OpenGL alone, for the window's canvas and for
// pictures rendered offscreen.
#pragma once

#include "graph/graphs.h"

// How the picture is drawn, apart from what it shows.
struct SceneStyle {
  Palette palette = kScreenPalette;
  // Device pixels to a pixel of the picture, each way, on a screen that counts several: text
  // and lines grow with it, so that the picture is the one-to-one picture enlarged.
  int scale = 1;
};

// Clears a width x height pixel drawable and draws the graphs of the state, each in the range
// of its view (a view that follows the data takes the data's range). The caller has made a
// context current on the drawable.
void DrawScene(const Simulation& state, GraphViews& views, int width, int height,
               const SceneStyle& style = {});
