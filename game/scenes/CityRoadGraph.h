#pragma once
// The road graph of the city as scene objects:
//
//   Road Graph      the NavigationGraph, listing every node in node-list order
//     Paths         the lane-path parent (GraphSortPaths) with the lanes "Path-1", ...
//                   (GraphPath), their points "1", "2", ... in driving order
//     Roundabouts   the roundabouts' junction nodes (and any node that is on no lane)
//
// Every node is a GraphNode with a small sphere trigger volume, carrying the type and the
// links the map stores; links outside the node list are left out.

#include <vector>

#include "game/scenes/CityMap.h"

namespace engine {
class SceneObject;
}

namespace game {

class GraphNode;
class NavigationGraph;

class CityRoadGraph {
 public:
  // Of each road node's trigger volume.
  static constexpr float kNodeRadius = 1.5f;
  // How far its bottom stays above the road.
  static constexpr float kNodeClearance = 0.1f;

  struct Built {
    engine::SceneObject* object = nullptr;
    NavigationGraph* graph = nullptr;
    std::vector<GraphNode*> nodes;  // by node-list index
  };

  static Built Build(engine::SceneObject& parent, const CityMap& map);
};

}  // namespace game
