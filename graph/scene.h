// The picture of the three graphs as a description that any painter draws: the window's and
// the PNG's OpenGL, the SVG writer, a browser's canvas. Computed without OpenGL or the toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph/axes_layout.h"
#include "graph/graphs.h"

struct HeldCurves;

// How the picture is drawn, apart from the data it shows. The defaults are the window's
// picture at start-up.
struct SceneStyle {
  Palette palette = kScreenPalette;
  // Device pixels to a pixel of the picture, each way, on a screen that counts several: text
  // and lines grow with it, so that the picture is the one-to-one picture enlarged.
  int scale = 1;
  // The graphs' text and lines this many times their usual size (1, 1.5 or 2), for a
  // projector at the back of a lecture hall; the plot rectangles stay where they are.
  double textScale = 1;
  // A legend in each graph naming its curves in their colours.
  bool legend = false;
  // The numbers a lecture uses (axial resolution, depth steps, the CCD in use) in the graphs.
  bool readouts = false;
  // Each curve only through the points that set its pixels in a raster picture of the scene's
  // size (ThinToColumns at one column per device pixel), as the OpenGL painter draws it: a
  // fraction of the points of a dense curve. A vector picture keeps every point.
  bool pixelColumns = false;
  // The texts always laid out by their real sizes (TextFrame), as on a phone; other pictures
  // take that layout only where the usual places would not keep the texts clear.
  bool numbersApart = false;
  // Curves held for comparison, drawn dimmer beneath the present ones and named in the legend;
  // owned by the front end, null for none.
  const HeldCurves* held = nullptr;
  // The graph under a pointer or the keyboard's cursor (-1 for none), and the pointer's place as
  // a share of the graph's band from its left edge: the scene marks it, and the peak it reads.
  int pointerGraph = -1;
  double pointerAlong = 0.5;
};

// The text scales a front end offers.
constexpr double kTextScales[] = {1, 1.5, 2};

// A run of glyphs of one bitmap font whose baseline starts at (x, y), in canvas fractions, each
// font pixel `glyphScale` device pixels wide and high.
struct SceneText {
  FontHandle font;
  double glyphScale;
  Rgb colour;
  double x, y;
  std::u16string text;
};

// One curve as line strips in canvas fractions (see CurveStrips).
struct SceneCurve {
  Rgb colour;
  std::vector<std::vector<CanvasPoint>> strips;
};

// A grey-scale raster stretched over a rectangle (canvas fractions): columns x rows levels from
// 0 (black) to 255 (white), row after row from the bottom.
struct SceneImage {
  PlotRect rect;
  int columns, rows;
  std::vector<std::uint8_t> levels;
};

// One graph: its images and curves, the curves smoothed and cut to the clip rectangle, then its
// axes and texts.
struct SceneGraph {
  GraphId graph;
  PlotRect clip;
  double curveWidth;  // device pixels
  std::vector<SceneCurve> curves;
  Rgb ink;
  double axisWidth;                   // device pixels
  std::vector<CanvasPoint> segments;  // the axis lines and ticks, pairs of ends
  std::vector<SceneText> texts;
  std::vector<SceneImage> images = {};
};

// The whole picture: a width x height device pixel drawable (canvas fractions map the whole of
// it to the unit square, origin at the bottom left) filled with the ground, then each graph
// in order. A graph without data is missing.
struct Scene {
  int width, height;
  Rgb ground;
  std::vector<SceneGraph> graphs;
  // What lies under the pointer of the style, in words (UTF-8); empty without one.
  std::string pointerReading;
};

// The picture of the state at width x height device pixels, each graph in the range of its
// view (a view that follows the data takes the data's range).
Scene BuildScene(const Simulation& state, GraphViews& views, int width, int height,
                 const SceneStyle& style = {});
