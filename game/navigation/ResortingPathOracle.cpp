/*
 * Finds a shortest path by Dijkstra's method over slots, small numbers standing for the distinct
 * nodes. The open list is sorted afresh before each take, links shorten the tentative distances,
 * and the predecessors are then walked back from the end and reversed. An end in the list that no
 * route reaches is still taken at last, without a predecessor, so the path is that node alone; an
 * end outside the list gives an empty path.
 */
#include "game/navigation/ResortingPathOracle.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>

#include "game/navigation/GraphNode.h"
#include "game/navigation/RoadDistance.h"

namespace game {

PathAlgo ResortingPathOracle::GetShortestPath(const std::vector<engine::Ref<GraphNode>>& nodes,
                                              GraphNode& start, GraphNode& end) {
  PathAlgo path;
  if (&start == &end) {
    path.m_Nodes.emplace_back(end);
    return path;
  }
  // Tentative distances and predecessors by node; the lookups are done once into slots so
  // that the sorts compare plain numbers.
  std::unordered_map<const GraphNode*, std::size_t> slotOf;
  std::vector<GraphNode*> nodeAt;
  std::vector<std::size_t> open;
  for (const engine::Ref<GraphNode>& ref : nodes) {
    GraphNode* node = ref.Get();
    if (node == nullptr) continue;
    if (slotOf.emplace(node, nodeAt.size()).second) nodeAt.push_back(node);
    // A node listed twice is opened twice; its second turn changes nothing, as only a strictly
    // shorter distance replaces an old one.
    open.push_back(slotOf.at(node));
  }
  std::vector<float> distance(nodeAt.size(), std::numeric_limits<float>::max());
  // A start outside the list gets a slot and distance 0 but is not opened, so its links are never
  // followed.
  if (slotOf.emplace(&start, nodeAt.size()).second) {
    nodeAt.push_back(&start);
    distance.push_back(0.0f);
  } else {
    distance[slotOf.at(&start)] = 0.0f;
  }
  std::vector<GraphNode*> predecessor(nodeAt.size(), nullptr);

  bool found = false;
  while (!open.empty()) {
    // Stability decides between equal distances: they keep the order they had in the open list, at
    // first the node list's. An unstable sort could choose another of two equally long routes.
    std::stable_sort(open.begin(), open.end(), [&distance](std::size_t a, std::size_t b) {
      return distance[a] < distance[b];
    });
    const std::size_t first = open.front();
    open.erase(open.begin());
    GraphNode* u = nodeAt[first];
    if (u == &end) {
      found = true;
      break;
    }
    const float du = distance[first];
    for (const engine::Ref<GraphNode>& link : u->NodeConnections()) {
      GraphNode* v = link.Get();
      if (v == nullptr) continue;
      const auto slot = slotOf.find(v);
      if (slot == slotOf.end()) continue;
      const float alt = du + RoadDistance(*u, *v);
      if (distance[slot->second] > alt) {
        distance[slot->second] = alt;
        predecessor[slot->second] = u;
      }
    }
  }
  if (found) {
    std::vector<GraphNode*> backwards;
    for (GraphNode* x = &end; x != nullptr; x = predecessor[slotOf.at(x)]) backwards.push_back(x);
    for (auto x = backwards.rbegin(); x != backwards.rend(); ++x) path.m_Nodes.emplace_back(**x);
  }
  path.Bake();
  return path;
}

}  // namespace game
