// Where a graph's axes go: the axis lines and ticks, and each text with its place and size.
// Free of OpenGL, so the window's picture and a vector picture place them alike.
#pragma once

#include <string>
#include <vector>

#include "graph/gldraw_fonts.h"
#include "graph/graphs.h"

// The two bitmap text sizes of the graphs: numbers and axis names, and titles.
enum TextSize { kSmallText, kTitleText };

// A text whose baseline starts at (x, y), in canvas fractions.
struct AxisText {
  TextSize size;
  double x, y;
  std::u16string text;
};

struct AxesLayout {
  // The rectangle the curves are drawn in: the graph's own, lowered at the top by the notes'
  // strip and below titles moved inside; with texts kept apart also below the title line, raised
  // at the bottom where the x axis's name needs a line below the numbers, and narrowed at the
  // left where the widest y number needs room beside the axis.
  PlotRect plot;
  // The top of the strip above the plot that a graph's notes stand in, below its title.
  double notesTop;
  std::vector<CanvasPoint> segments;  // pairs of ends
  std::vector<AxisText> texts;
};

// What the texts are drawn on: the drawable in device pixels, the device pixels to a pixel of
// the picture (a screen's scale), and how much larger than the fonts' own the texts are.
struct TextFrame {
  int width = 1, height = 1;
  int scale = 1;
  double textScale = 1;
  // Texts kept apart at any text size, where the usual places would not keep them clear:
  // a number that would come within a gap of the one before, or meet another text, is left out
  // (its tick stays); titles and names take the lines and columns their real sizes need, and
  // the plot gives up the room they take (AxesLayout::plot).
  bool numbersApart = false;
  // The texts in their usual places but each title below the picture's top edge, the plot's top
  // coming down below it where it must: for a canvas too short for the titles' usual place.
  bool titlesInside = false;
  // As well, each y axis's name above the axis on its title's baseline rather than beside the
  // plot: for text too large for the name's usual place.
  bool namesAbove = false;
  // The spectra graph's axis in wavelength (its numbers and name), not frequency.
  bool spectraOverWavelength = false;
  // Device pixels to a font pixel.
  double GlyphScale() const { return scale * textScale; }
};

// The bitmap font of a text size.
FontHandle FontOf(TextSize size);

// The width in pixels of the text in the bitmap font of its size, at `scale` device pixels to
// a font pixel; characters the font lacks take no room.
int TextWidth(TextSize size, const std::u16string& text, double scale = 1);

// The axes of the graph for the range it is drawn in: lines, ticks, numbers, names and title.
// Texts larger than the fonts' own keep their place beside the axis they label and grow away
// from it (numbers and names below the x axis downwards, those left of the y axis leftwards).
// Kept apart, a number that would meet one of `others` (the texts of graphs laid out before,
// which share the canvas's columns with this one) is left out too. A strip `notesHeight` device
// pixels high is kept free for the graph's notes between its title and its plot.
AxesLayout LayOutAxes(GraphId graph, const PlotRange& range, const TextFrame& frame = {},
                      const std::vector<AxisText>& others = {}, double notesHeight = 0);
