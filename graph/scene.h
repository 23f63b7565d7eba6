// The picture of the three graphs drawn with OpenGL alone, for the window's canvas and for
// pictures rendered offscreen.
#pragma once

#include "graphs.h"

// How the picture is drawn, apart from what it shows.
struct SceneStyle {
  Palette palette = kScreenPalette;
};

// Clears a width x height pixel drawable and draws the graphs of the state, each in the range
// of its view (a view that follows the data takes the data's range). The caller has made a
// context current on the drawable.
void DrawScene(const Simulation& state, GraphViews& views, int width, int height,
               const SceneStyle& style = {});
