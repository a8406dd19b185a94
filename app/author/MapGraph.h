#pragma once
// The road graph of a map file, worked on by the navigation's own code: the authoring
// operations that name the lanes and nodes and link them, and the shortest-path search.

#include <string>
#include <vector>

#include "game/scenes/CityMap.h"

namespace game::author {

// Names the lanes "Path-1", ... and their points 1, 2, ... and links every node as the
// road-graph authoring does; the lanes' and roundabouts' nodes must lie inside the node list.
void LinkMap(CityMap& map);

struct MapRoute {
  std::vector<int> nodes;  // node-list indices, from the start to the end
  float length = 0.0f;
  std::string text;        // the path as the game prints it
};

// The shortest path between two nodes of the list, as the game's route guidance finds it.
MapRoute ShortestRoute(const CityMap& map, int from, int to);

}  // namespace game::author
