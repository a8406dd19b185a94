/*
 * Passes the director's route calls on to the road graph and to the tracker of the current bus.
 * Tracker() looks the bus up anew on each call, so a newly spawned bus is picked up without
 * rewiring. When the graph, the spawner, the bus or its tracker is absent, queries give an empty
 * or zero result and commands do nothing.
 */
#include "game/director/NavigationRoute.h"

#include "game/director/VehicalsInstanceManager.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/NavigationGraph.h"
#include "game/navigation/PlayerTransform.h"
#include "game/stops/BusManager.h"

namespace game {

namespace {
// Nodes() returns a reference, so the empty list it gives without a graph has to outlive the call.
const std::vector<engine::Ref<GraphNode>> kNoNodes;
}  // namespace

// Prefers the tracker that the bus names as its PlayerTarget() and falls back to one on the bus
// object itself. Null means there is nothing to track, and callers must test for it.
PlayerTransform* NavigationRoute::Tracker() const {
  const VehicalsInstanceManager* vehicals = _vehicals.Get();
  const BusManager* bus = vehicals != nullptr ? vehicals->CurrentVehical() : nullptr;
  if (bus == nullptr) return nullptr;
  if (PlayerTransform* tracker = bus->PlayerTarget()) return tracker;
  return bus->GetComponent<PlayerTransform>();
}

const std::vector<engine::Ref<GraphNode>>& NavigationRoute::Nodes() const {
  const NavigationGraph* graph = _graph.Get();
  return graph != nullptr ? graph->Nodes() : kNoNodes;
}

PathAlgo NavigationRoute::GetShortestPath(GraphNode& start, GraphNode& end) {
  NavigationGraph* graph = _graph.Get();
  return graph != nullptr ? graph->GetShortestPath(&start, &end) : PathAlgo{};
}

float NavigationRoute::CurrentPathDestance() const {
  const NavigationGraph* graph = _graph.Get();
  return graph != nullptr ? graph->CurrentPathDestance() : 0.0f;
}

void NavigationRoute::CurrentPathDestance(float length) {
  if (NavigationGraph* graph = _graph.Get()) graph->CurrentPathDestance(length);
}

void NavigationRoute::ClearPolyLine() {
  if (NavigationGraph* graph = _graph.Get()) graph->ClearPolyLine();
}

GraphNode* NavigationRoute::TargetNode() const {
  const PlayerTransform* tracker = Tracker();
  return tracker != nullptr ? tracker->TargetNode() : nullptr;
}

void NavigationRoute::TargetNode(GraphNode* node) {
  if (PlayerTransform* tracker = Tracker()) tracker->TargetNode(node);
}

void NavigationRoute::IsPathNeeded(bool needed) {
  if (PlayerTransform* tracker = Tracker()) tracker->IsPathNeeded(needed);
}

void NavigationRoute::ForgetTouchedNodes() {
  if (PlayerTransform* tracker = Tracker()) {
    // Empties the colliding states through the tracker's own spare store, then sets the previous
    // count to -1, which no real count of nodes can equal.
    tracker->_spareStates.Clear(tracker->_collidingStates);
    tracker->NodeCountPrev = -1;
  }
}

void NavigationRoute::ClearData() {
  if (PlayerTransform* tracker = Tracker()) tracker->ClearData();
}

}  // namespace game
