#include "tools/figure_options.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "graph/figure_csv.h"
#include "graph/svg_painter.h"
#include "io/file_access.h"
#include "sim/number_text.h"
#include "tools/figure_png.h"

namespace {

// Below 16 pixels nothing is legible; 8192 holds a printed page at 300 dpi and stays within
// the largest drawable of Mesa's offscreen renderer.
constexpr int kMinimumSide = 16;
constexpr int kMaximumSide = 8192;
// The device pixels to a pixel of the screens people have.
constexpr int kMostPixelRatio = 4;

bool ParseSide(std::string_view text, int& side) {
  const std::optional<long long> value = ParseWholeNumber(text);
  if (!value || *value < kMinimumSide || *value > kMaximumSide) return false;
  side = static_cast<int>(*value);
  return true;
}

std::string ParseSize(const std::string& value, FigureOptions& options) {
  const size_t x = value.find('x');
  const std::string_view text = value;
  // For "800x600" the parts are "800" and "600". In "800x8" the width is stored before the height
  // is refused, so the options are not to be used after an error.
  if (x == std::string::npos || !ParseSide(text.substr(0, x), options.width) ||
      !ParseSide(text.substr(x + 1), options.height)) {
    return "--size takes WIDTHxHEIGHT in pixels, each from " + IntegerText(kMinimumSide) + " to " +
           IntegerText(kMaximumSide) + ", not '" + value + "'";
  }
  return "";
}

}  // namespace

std::string ParseFigureOption(const std::string& arg, const std::string& value,
                              FigureOptions& options) {
  if (arg == "--size") return ParseSize(value, options);
  if (arg == "--background") {
    if (value != "black" && value != "white") {
      return "--background takes black or white, not '" + value + "'";
    }
    options.style.palette = value == "white" ? kPrintPalette : kScreenPalette;
    return "";
  }
  if (arg == "--wavelength") {
    options.overWavelength = true;
    return "";
  }
  if (arg == "--legend" || arg == "--readouts") {
    (arg == "--legend" ? options.style.legend : options.style.readouts) = true;
    return "";
  }
  if (arg == "--pixel-ratio") {
    const std::optional<long long> ratio = ParseWholeNumber(value);
    if (!ratio || *ratio < 1 || *ratio > kMostPixelRatio) {
      return "--pixel-ratio takes a whole number from 1 to " + std::to_string(kMostPixelRatio) +
             ", not '" + value + "'";
    }
    options.style.scale = static_cast<int>(*ratio);
    return "";
  }
  if (arg == "--scale") {
    const std::optional<double> parsed = ParseDecimal(value);
    for (double scale : kTextScales) {
      if (parsed == scale) {
        options.style.textScale = scale;
        return "";
      }
    }
    return "--scale takes 1, 1.5 or 2, not '" + value + "'";
  }
  if (value.empty()) return arg + " needs a file name";
  (arg == "--png" ? options.pngFile : arg == "--svg" ? options.svgFile : options.csvFolder) = value;
  return "";
}

std::string WriteFigures(const FigureOptions& options, const Simulation& state) {
  GraphViews views = options.views;
  if (options.overWavelength) ShowOverWavelength(views[kSpectraGraph], state, true);
  const int ratio = options.style.scale;
  if (std::max(options.width, options.height) * ratio > kMaximumSide) {
    return "--size times --pixel-ratio is over " + std::to_string(kMaximumSide) +
           " device pixels a side";
  }
  const auto scene = [&](bool pixelColumns) {
    SceneStyle style = options.style;
    style.pixelColumns = pixelColumns;
    return BuildScene(state, views, options.width * ratio, options.height * ratio, style);
  };
  if (options.pngFile) {
    const std::string error = WritePng(*options.pngFile, scene(true));
    if (!error.empty()) return error;
  }
  if (options.svgFile) {
    const Scene vector = scene(false);
    const std::string error =
        WriteFileWhole(*options.svgFile, [&](std::ostream& out) { WriteSvg(out, vector); });
    if (!error.empty()) return error;
  }
  if (options.csvFolder) {
    return WriteCsv(*options.csvFolder, state, WriteFilesWhole, options.style.held);
  }
  return "";
}
