/*
 * Turns pointer drags and key commands into changed ranges. Press picks the graph and the start
 * position, Drag applies the movement since the last step, and Release or Leave ends the drag.
 * Each move or zoom clears the graph's autoRange, which Restore sets again.
 */
#include "graph/view_state.h"

void GraphViewState::Press(PointerButton button, const HitResult& hit) {
  if (button == PointerButton::kOther) return;
  m_lastX = hit.x;
  m_lastY = hit.y;
  // At least one of the two is -1 after a press, so a drag either moves or zooms, and a new press
  // replaces a drag in progress.
  m_panGraph = button == PointerButton::kLeft ? hit.graph : -1;
  m_zoomGraph = button == PointerButton::kRight ? hit.graph : -1;
}

bool GraphViewState::Release(const HitResult& hit) {
  const bool changed = (hit.x != m_lastX || hit.y != m_lastY) && Drag(hit);
  Leave();
  return changed;
}

void GraphViewState::Leave() {
  m_panGraph = -1;
  m_zoomGraph = -1;
}

bool GraphViewState::Drag(const HitResult& hit) {
  const int graph = m_panGraph >= 0 ? m_panGraph : m_zoomGraph;
  if (graph < 0) return false;
  PlotRange& range = m_views[graph].range;
  if (m_panGraph >= 0) {
    MoveRange(range, m_lastX - hit.x, m_lastY - hit.y);
  } else {
    ZoomRange(range, m_lastX - hit.x, m_lastY - hit.y);
  }
  m_lastX = hit.x;
  m_lastY = hit.y;
  m_views[graph].autoRange = false;
  return true;
}

bool GraphViewState::Restore(int graph) {
  if (!Valid(graph)) return false;
  m_views[graph].autoRange = true;
  return true;
}

bool GraphViewState::Pan(int graph, double dx, double dy) {
  if (!Valid(graph)) return false;
  MoveRange(m_views[graph].range, dx, dy);
  m_views[graph].autoRange = false;
  return true;
}

bool GraphViewState::Zoom(int graph, double steps) {
  if (!Valid(graph)) return false;
  ZoomRange(m_views[graph].range, -steps, -steps);
  m_views[graph].autoRange = false;
  return true;
}

void GraphViewState::SetKeyGraph(int graph) {
  if (Valid(graph)) m_keyGraph = graph;
}

void GraphViewState::NextKeyGraph(int step) {
  // Adding the count keeps a negative step in range: from graph 0 of 3, step -1 gives -1, then 2.
  m_keyGraph = ((m_keyGraph + step) % kGraphCount + kGraphCount) % kGraphCount;
}
