// Curves held for comparison: a copy of a state's curves that stays in every graph while the
// state changes, drawn dimmer beneath the present ones and named in the legend by the settings
// that differ, so that a class sees two states on one graph.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "graph/graphs.h"

// One curve of a graph as the held state had it.
struct HeldCurve {
  const char* name;  // in English, as GraphCurves names it
  CurveMode mode;
  int count;
  std::vector<double> x, samples;
};

struct HeldCurves {
  // Each graph's curves, in the order GraphCurves gives them.
  std::array<std::vector<HeldCurve>, kGraphCount> graphs;
  // Each control's value text as the held state had it, in the controls table's order.
  std::vector<std::string> values;
  // The NAME=VALUE settings that reached the held state from the defaults, for files and links;
  // the front end that holds the curves knows them.
  std::vector<std::string> settings;
};

HeldCurves HoldCurves(const Simulation& state);
// The held curves of a graph as curves of it, each in the colour of its present counterpart
// halfway to the ground.
std::vector<GraphCurve> HeldGraphCurves(GraphId graph, const HeldCurves& held,
                                        const Simulation& present, const Palette& palette);
// A colour halfway to the ground, as held curves and their legend line are drawn.
Rgb Dimmed(const Rgb& colour, const Rgb& ground);
// The legend's line, in the reader's language: "held: " and up to three controls whose values
// differ from the present state's, as "label value"; a display switch, and a control a link
// sets, are left out.
std::u16string HeldLegend(const HeldCurves& held, const Simulation& present);
