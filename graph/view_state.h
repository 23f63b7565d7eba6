// What the user has done to the ranges of the three graphs: the drag in progress, the graphs
// moved or zoomed away from their data, and the graph the keyboard works on. Free of the
// toolkit and OpenGL: a canvas (or a page in a browser) feeds it pointer and key events in its
// own terms and repaints whenever a call returns true.
#pragma once

#include "graph/graphs.h"

enum class PointerButton { kLeft, kRight, kOther };

// A key press moves a graph by this share of its span and zooms it by 2 to this power, in the
// window and on the page alike.
constexpr double kKeyPan = 0.1;
constexpr double kKeyZoom = 0.5;
// A key moves the reading cursor (SceneStyle's pointer) by this share of the graph's width.
constexpr double kCursorStep = 0.02;

class GraphViewState {
 public:
  // A button went down with the pointer at `hit`: the left one starts moving the graph under
  // it, the right one zooming it (none when the pointer is over no graph); others change nothing.
  void Press(PointerButton button, const HitResult& hit);
  // A button came up at `hit`. A release away from the last drag step counts as one more step
  // (a toolkit may fold a quick drag's last motion into it); then the drag ends.
  bool Release(const HitResult& hit);
  // The pointer left the window: the drag ends where it was.
  void Leave();
  // The pointer moved to `hit` with a button held: the graph of the drag follows it.
  bool Drag(const HitResult& hit);

  // The graph follows its data again (the space bar); nothing for graph -1.
  bool Restore(int graph);
  // Shows the graph's data shifted by dx of its x span and dy of its y span: positive values
  // bring in what lay to the right and above.
  bool Pan(int graph, double dx, double dy);
  // Narrows the graph's ranges about their centres by 2 to the power `steps` (negative widens).
  bool Zoom(int graph, double steps);

  // The graph the keyboard moves, zooms and restores.
  int KeyGraph() const { return m_keyGraph; }
  void SetKeyGraph(int graph);
  // The next graph in reading order (pulse, spectra, scatter), or the previous for step -1.
  void NextKeyGraph(int step = 1);

  int PanGraph() const { return m_panGraph; }
  int ZoomGraph() const { return m_zoomGraph; }
  const GraphViews& Views() const { return m_views; }
  // The painter writes the data's range into a view that follows the data.
  GraphViews& Views() { return m_views; }

 private:
  bool Valid(int graph) const { return graph >= 0 && graph < kGraphCount; }

  GraphViews m_views;
  int m_panGraph = -1;
  int m_zoomGraph = -1;
  double m_lastX = 0;
  double m_lastY = 0;
  int m_keyGraph = kPulseGraph;
};
