// How the graphs are shown, apart from the state they show: the legend, the readouts, the text
// size, the spectra's axis, each graph's range and the settings of the curves held for comparison.
// Settings files carry it under "view" and the page's link as view.NAME=VALUE items, read and
// written here for the window, the tool and the page alike.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class JsonWriter;
struct JsonValue;

// A graph's range as the user moved or zoomed it: x in the stored units (metres or rad/s), y in
// the plotted values.
struct ViewedRange {
  double xmin, xmax, ymin, ymax;
  bool operator==(const ViewedRange&) const = default;
};

struct ViewSettings {
  bool legend = false;
  bool readouts = false;
  double textScale = 1;  // 1, 1.5 or 2
  bool spectraOverWavelength = false;
  // The NAME=VALUE settings that reach the held curves' state from the defaults, none while no
  // curves are held.
  std::optional<std::vector<std::string>> held;
  // By graph (pulse, spectra, scatter); none while the graph follows its data.
  std::array<std::optional<ViewedRange>, 3> ranges;
  bool operator==(const ViewSettings&) const = default;
};

// The prefix of a view item among a link's or a preset's NAME=VALUE items.
constexpr char kViewPrefix[] = "view.";

// Takes one item, its name without the prefix ("legend", "textSize", "pulseGraph"), as a link
// or preset line writes it: 0 or 1 (legend, readouts, spectraOverWavelength), a text size of the
// menu, xmin,xmax,ymin,ymax, or the held curves' NAME=VALUE settings apart by ';' ("" for the
// defaults). Returns ""
// or why it was refused, leaving the view unchanged.
std::string ApplyViewItem(const std::string& name, const std::string& value, ViewSettings& view);
// The items that differ from the defaults, "view.legend=1" and so on, in a fixed order.
std::vector<std::string> ViewItems(const ViewSettings& view);

// The view as the object "view" of a state's JSON: every item, a range as [] while the graph
// follows its data, the held curves' settings as an array of texts or null.
void WriteViewJson(JsonWriter& json, const char* key, const ViewSettings& view);
// The object written above; "" or why it was refused (with the line in `line`).
std::string ReadViewJson(const JsonValue& object, ViewSettings& view, int& line);

// Files keep the spectra's range over frequency; a graph view over wavelength holds it over
// wavelength, λ = 2πc/ω with the model's c of 3e8 m/s, its ends turned. Its own inverse.
constexpr double kTwoPiLightSpeed = 1.8849555921538757e9;  // m rad/s
inline ViewedRange OverTheOtherAxis(const ViewedRange& r) {
  return {kTwoPiLightSpeed / r.xmax, kTwoPiLightSpeed / r.xmin, r.ymin, r.ymax};
}

// The view into a front end's drawing style and graph views (graph/'s SceneStyle and GraphViews,
// which io/ does not include), and back. The held curves are the front end's to compute from
// their settings; their settings come back from the style's held curves.
template <class Style, class Views>
void ShowView(const ViewSettings& view, Style& style, Views& views) {
  style.legend = view.legend;
  style.readouts = view.readouts;
  style.textScale = view.textScale;
  views[1].overWavelength = view.spectraOverWavelength;  // the spectra graph
  for (size_t graph = 0; graph < view.ranges.size(); ++graph) {
    std::optional<ViewedRange> r = view.ranges[graph];
    // A frequency range down to zero has no wavelengths: the graph follows its data.
    if (r && views[graph].overWavelength)
      r = r->xmin > 0 ? std::optional(OverTheOtherAxis(*r)) : std::nullopt;
    views[graph].autoRange = !r;
    if (r) views[graph].range = {r->xmin, r->xmax, r->ymin, r->ymax};
  }
}

template <class Style, class Views>
ViewSettings ViewOf(const Style& style, const Views& views) {
  ViewSettings view{style.legend, style.readouts, style.textScale, views[1].overWavelength, {}, {}};
  if (style.held) view.held = style.held->settings;
  for (size_t graph = 0; graph < view.ranges.size(); ++graph) {
    const auto& r = views[graph].range;
    if (views[graph].autoRange) continue;
    const ViewedRange shown{r.xmin, r.xmax, r.ymin, r.ymax};
    view.ranges[graph] = views[graph].overWavelength ? OverTheOtherAxis(shown) : shown;
  }
  return view;
}
