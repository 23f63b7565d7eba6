// What the teacher explains, written into the graphs: a legend naming the curves in their
// colours and the derived numbers of the state, one block in the top right of each graph.
#pragma once

#include <string>
#include <vector>

#include "graph/scene.h"

class Simulation;

// The readout lines of a graph, translated, with the numbers a lecture quotes.
std::vector<std::u16string> Readouts(GraphId graph, const Simulation& state);

// Adds the block the style asks for to the graph: the names of its shown curves, each in its
// colour (the legend), then its readouts in the ink.
void AddNotes(SceneGraph& graph, const Simulation& state, const SceneStyle& style,
              const TextFrame& frame);
