// What the teacher explains, written beside the graphs: a legend naming the curves in their
// colours and the derived numbers of the state, in a strip above each plot that hides no curve.
#pragma once

#include <string>
#include <vector>

#include "graph/scene.h"

class Simulation;

// The readout lines of a graph, translated, with the numbers a lecture quotes.
std::vector<std::u16string> Readouts(GraphId graph, const Simulation& state);

// One entry of a graph's notes: a curve's name in its colour, or a readout in the ink.
struct Note {
  Rgb colour;
  std::u16string text;
};

// The legend of a graph: the names of its shown curves, each in its colour.
std::vector<Note> LegendEntries(GraphId graph, const Simulation& state, const Palette& palette);

// A graph's notes in lines, each line its entries from left to right.
using NoteLines = std::vector<std::vector<Note>>;

// The notes the style asks for in groups: the legend, then the readouts.
using NoteGroups = std::vector<std::vector<Note>>;
NoteGroups NotesOf(GraphId graph, const Simulation& state, const SceneStyle& style);

// The groups flowed into lines `width` device pixels wide, each group from a line of its own (an
// entry too wide for a line broken at its spaces).
NoteLines FlowNotes(const NoteGroups& groups, const TextFrame& frame, double width);

// The height in device pixels of the strip that holds the lines.
double NotesHeight(const NoteLines& lines, const TextFrame& frame);

// Writes the lines into the graph, right-aligned at its plot's right edge from `top` down, as
// many as stand above the plot.
void PlaceNotes(SceneGraph& graph, const NoteLines& lines, double top, const TextFrame& frame);
