/*
 * Drives GraphViewState without a window, feeding it pointer and keyboard steps and reading back
 * the ranges it keeps for its graphs. Pointer positions are fractions of a graph's rectangle plus
 * the graph they lie over. A press picks the graph and the kind of drag, later steps move that
 * graph's range, and a release or leaving ends the drag. Moving a graph also turns its autoRange
 * off, so the tests check that flag along with the range.
 */
#include "graph/view_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr PlotRange kStart{0, 10, -1, 1};

// A view state whose three graphs show kStart, as after a paint with the user's ranges.
GraphViewState Painted() {
  // Only the ranges are set here; autoRange keeps its initial true, which the tests rely on to see
  // whether a graph was moved.
  GraphViewState state;
  for (GraphView& view : state.Views()) view.range = kStart;
  return state;
}

// The bounds come out of floating-point arithmetic, so they are compared within a tolerance
// instead of exactly.
void ExpectRange(const PlotRange& r, double xmin, double xmax, double ymin, double ymax) {
  EXPECT_NEAR(r.xmin, xmin, 1e-12);
  EXPECT_NEAR(r.xmax, xmax, 1e-12);
  EXPECT_NEAR(r.ymin, ymin, 1e-12);
  EXPECT_NEAR(r.ymax, ymax, 1e-12);
}

TEST(GraphViewState, LeftDragAcrossTheRectangleShiftsByOneSpan) {
  GraphViewState state = Painted();
  state.Press(PointerButton::kLeft, {0, 0.5, kScatterGraph});
  EXPECT_EQ(state.PanGraph(), kScatterGraph);
  EXPECT_TRUE(state.Views()[kScatterGraph].autoRange) << "a press alone moves nothing";
  EXPECT_TRUE(state.Drag({0.5, 0.5, kScatterGraph}));
  EXPECT_TRUE(state.Drag({1, 0.5, kScatterGraph}));
  // The range moves against the pointer: a drag from 0 to 1 is one full span of 10, so 0..10
  // becomes -10..0, while y stays because the pointer's y did not change.
  ExpectRange(state.Views()[kScatterGraph].range, -10, 0, -1, 1);
  EXPECT_FALSE(state.Views()[kScatterGraph].autoRange);
  // A release where the last step was changes nothing more and ends the drag.
  EXPECT_FALSE(state.Release({1, 0.5, kScatterGraph}));
  EXPECT_EQ(state.PanGraph(), -1);
  EXPECT_FALSE(state.Drag({0, 0, kScatterGraph}));
  ExpectRange(state.Views()[kScatterGraph].range, -10, 0, -1, 1);
  for (GraphId other : {kPulseGraph, kSpectraGraph}) {
    EXPECT_TRUE(state.Views()[other].autoRange);
    ExpectRange(state.Views()[other].range, 0, 10, -1, 1);
  }
}

TEST(GraphViewState, RightDragZoomsAboutTheCentre) {
  GraphViewState state = Painted();
  state.Press(PointerButton::kRight, {0.25, 0.5, kPulseGraph});
  EXPECT_EQ(state.ZoomGraph(), kPulseGraph);
  EXPECT_EQ(state.PanGraph(), -1);
  EXPECT_TRUE(state.Drag({0.75, 0.5, kPulseGraph}));
  // Half the pointer's way across narrows x by 2^-0.5, so the half span of 5 shrinks to about 3.54
  // around the centre 5.
  const double half = 5 * std::exp2(-0.5);
  ExpectRange(state.Views()[kPulseGraph].range, 5 - half, 5 + half, -1, 1);
  // Downwards by a whole band height widens y twice over.
  EXPECT_TRUE(state.Drag({0.75, -0.5, kPulseGraph}));
  // Pointer y grows upwards, so 0.5 to -0.5 is one height down: the y half span goes from 1 to 2.
  // The x range stays as the previous step left it.
  ExpectRange(state.Views()[kPulseGraph].range, 5 - half, 5 + half, -2, 2);
}

// Each row: a press, then a step, then the step that counts: whether the graph moved.
TEST(GraphViewState, WhatEndsOrStartsNoDrag) {
  struct Case {
    const char* name;
    PointerButton button;
    // -1 stands for a press over no graph. The step that follows is over the spectra graph in
    // every row, so being over a graph is not enough to start a drag.
    int pressedGraph;
    bool leaveFirst;
    bool moved;
  };
  const Case cases[] = {
      {"press over no graph", PointerButton::kLeft, -1, false, false},
      {"middle button", PointerButton::kOther, kSpectraGraph, false, false},
      {"pointer left the window", PointerButton::kLeft, kSpectraGraph, true, false},
      {"left press on the graph", PointerButton::kLeft, kSpectraGraph, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphViewState state = Painted();
    state.Press(c.button, {0.5, 0.5, c.pressedGraph});
    if (c.leaveFirst) state.Leave();
    EXPECT_EQ(state.Drag({0.6, 0.5, kSpectraGraph}), c.moved);
    EXPECT_EQ(state.Views()[kSpectraGraph].autoRange, !c.moved);
  }
}

TEST(GraphViewState, OtherButtonsLeaveADragGoing) {
  GraphViewState state = Painted();
  state.Press(PointerButton::kLeft, {0.5, 0.5, kPulseGraph});
  // This press must neither end the drag nor move its starting point: from 0.5 to 0.6 gives -1..9,
  // whereas counting from 0.9 would give 3..13.
  state.Press(PointerButton::kOther, {0.9, 0.9, kSpectraGraph});
  EXPECT_EQ(state.PanGraph(), kPulseGraph);
  EXPECT_TRUE(state.Drag({0.6, 0.5, kPulseGraph}));
  ExpectRange(state.Views()[kPulseGraph].range, -1, 9, -1, 1);
}

TEST(GraphViewState, AReleaseAwayFromTheLastStepIsTheLastStep) {
  GraphViewState state = Painted();
  state.Press(PointerButton::kLeft, {0.2, 0.5, kPulseGraph});
  EXPECT_TRUE(state.Release({0.7, 0.5, kPulseGraph}));
  // No step came before the release, so the whole way from 0.2 to 0.7 is applied by it: half a
  // span, or 5.
  ExpectRange(state.Views()[kPulseGraph].range, -5, 5, -1, 1);
  EXPECT_EQ(state.PanGraph(), -1);
}

TEST(GraphViewState, ADragGoesOnInTheFrameOfWhereThePointerIs) {
  GraphViewState state = Painted();
  state.Press(PointerButton::kLeft, {0.9, 0.5, kPulseGraph});
  // Into the spectra graph, whose frame starts again at 0: the range jumps by that difference.
  EXPECT_TRUE(state.Drag({0.1, 0.5, kSpectraGraph}));
  // The pointer went from 0.9 to 0.1, which counts as -0.8 of a span, so the range of the pressed
  // graph rises by 8.
  ExpectRange(state.Views()[kPulseGraph].range, 8, 18, -1, 1);
  EXPECT_TRUE(state.Views()[kSpectraGraph].autoRange);
}

TEST(GraphViewState, KeyboardPanZoomAndRestore) {
  GraphViewState state = Painted();
  EXPECT_TRUE(state.Pan(kSpectraGraph, 0.1, -0.5));
  // Unlike a drag, a positive fraction raises the range: 0.1 of 10 adds 1 to x, and -0.5 of 2
  // takes 1 from y.
  ExpectRange(state.Views()[kSpectraGraph].range, 1, 11, -2, 0);
  EXPECT_FALSE(state.Views()[kSpectraGraph].autoRange);
  EXPECT_TRUE(state.Zoom(kSpectraGraph, 1));
  // One zoom step halves both spans about their centres, 6 and -1; the opposite step doubles them
  // again, which brings back the range before it.
  ExpectRange(state.Views()[kSpectraGraph].range, 3.5, 8.5, -1.5, -0.5);
  EXPECT_TRUE(state.Zoom(kSpectraGraph, -1));
  ExpectRange(state.Views()[kSpectraGraph].range, 1, 11, -2, 0);
  EXPECT_TRUE(state.Restore(kSpectraGraph));
  EXPECT_TRUE(state.Views()[kSpectraGraph].autoRange);

  // The indices just outside both ends must be refused. The int{} gives the list a single element
  // type, which the loop needs to deduce it.
  for (int bad : {-1, int{kGraphCount}}) {
    EXPECT_FALSE(state.Pan(bad, 1, 1));
    EXPECT_FALSE(state.Zoom(bad, 1));
    EXPECT_FALSE(state.Restore(bad));
  }
}

TEST(GraphViewState, KeyboardAttentionGoesRoundTheGraphs) {
  GraphViewState state;
  EXPECT_EQ(state.KeyGraph(), kPulseGraph);
  state.NextKeyGraph();
  EXPECT_EQ(state.KeyGraph(), kSpectraGraph);
  state.NextKeyGraph();
  state.NextKeyGraph();
  EXPECT_EQ(state.KeyGraph(), kPulseGraph);
  // A negative step wraps backwards from the first graph to the last.
  state.NextKeyGraph(-1);
  EXPECT_EQ(state.KeyGraph(), kScatterGraph);
  state.SetKeyGraph(kSpectraGraph);
  EXPECT_EQ(state.KeyGraph(), kSpectraGraph);
  // An index that names no graph leaves the keyboard's graph as it was.
  state.SetKeyGraph(-1);
  EXPECT_EQ(state.KeyGraph(), kSpectraGraph);
}

}  // namespace
