#pragma once
// The road graph's reference search, kept word for word as the game first had it: Dijkstra
// over an open list that is re-sorted, stably, by tentative distance before every node is
// taken. It costs V^2 log V and is not used by the game; tests and the path benchmark hold
// NavigationGraph's fast search to its results, node for node.

#include <vector>

#include "engine/core/Ref.h"
#include "game/navigation/PathAlgo.h"

namespace game {

class GraphNode;

class ResortingPathOracle {
 public:
  // `nodes` plays the graph's node list. Links to nodes outside it are skipped.
  static PathAlgo GetShortestPath(const std::vector<engine::Ref<GraphNode>>& nodes,
                                  GraphNode& start, GraphNode& end);
};

}  // namespace game
