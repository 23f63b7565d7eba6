// The tool's pictures and tables of the graphs: --png, --svg, --csv, --size, --background,
// --legend, --readouts, --scale, --pixel-ratio.
#pragma once

#include <optional>
#include <string>

#include "graph/scene.h"

struct FigureOptions {
  std::optional<std::string> pngFile, svgFile, csvFolder;
  // The window's canvas at start-up.
  int width = 724;
  int height = 753;
  SceneStyle style;
  // Each graph's range: the data's unless a --from file's view moved it.
  GraphViews views;
  // The spectra graph over wavelength (--wavelength).
  bool overWavelength = false;
};

// Takes in one of the options above with its value ("" for a switch); "" or an error text.
std::string ParseFigureOption(const std::string& arg, const std::string& value,
                              FigureOptions& options);

// Writes the pictures and tables asked for, the graphs in the ranges of the views; "" or an error
// text.
std::string WriteFigures(const FigureOptions& options, const Simulation& state);
