/*
 * Numbers the road nodes and stores their one-way links with lengths, then answers route requests
 * with Dijkstra's search over those numbers. Nodes and lengths are taken once, in the constructor,
 * so the nodes must outlive this object and later changes to the graph are not seen. A start or
 * end it was not given yields an empty route. Searches share the mutable storage, so two must not
 * run at the same time on one object, although Route is const.
 */
#include "game/autoplay/AutoplayRoads.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "engine/core/SceneObject.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/RoadDistance.h"

namespace game {

AutoplayRoads::AutoplayRoads(const std::vector<engine::Ref<GraphNode>>& nodes) {
  for (const auto& ref : nodes) {
    const GraphNode* node = ref.Get();
    // Skipping null and repeated references keeps each number in index_ equal to the node's
    // position in nodes_ and its row in edges_.
    if (node == nullptr || index_.contains(node)) continue;
    index_.emplace(node, static_cast<std::int32_t>(nodes_.size()));
    nodes_.push_back(node);
  }
  edges_.resize(nodes_.size());
  for (std::size_t from = 0; from < nodes_.size(); ++from) {
    const GraphNode& node = *nodes_[from];
    for (const auto& link : node.NodeConnections()) {
      const GraphNode* to = link.Get();
      if (to == nullptr) continue;
      // Where A's next node is B, an ordinary lane node B's link back to A fails both tests and is
      // dropped.
      const bool along = node.NextNode() == to;
      const bool outOfRoundabout =
          node.nodeType == NodeType::Roundabout && to->PreviousNode() == &node;
      const auto it = index_.find(to);
      if ((!along && !outOfRoundabout) || it == index_.end()) continue;
      const float length = RoadDistance(node, *to);
      edges_[from].push_back({it->second, length});
    }
  }
}

std::vector<const GraphNode*> AutoplayRoads::Route(const GraphNode& start,
                                                   const GraphNode& end) const {
  std::vector<const GraphNode*> route;
  Route(start, end, route);
  return route;
}

void AutoplayRoads::Route(const GraphNode& start, const GraphNode& end,
                          std::vector<const GraphNode*>& route) const {
  route.clear();
  const auto from = index_.find(&start);
  const auto to = index_.find(&end);
  if (from == index_.end() || to == index_.end()) return;
  distance_.assign(nodes_.size(), std::numeric_limits<float>::max());
  previous_.assign(nodes_.size(), -1);
  open_.clear();
  const auto push = [this](float at, std::int32_t node) {
    open_.push_back({at, node});
    std::push_heap(open_.begin(), open_.end(), std::greater<>());
  };
  distance_[static_cast<std::size_t>(from->second)] = 0.0f;
  push(0.0f, from->second);
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), std::greater<>());
    const auto [at, node] = open_.back();
    open_.pop_back();
    // A shorter way adds a second entry: a node pushed at 9 and later at 7 is expanded at 7, and
    // its entry at 9 is skipped here.
    if (at > distance_[static_cast<std::size_t>(node)]) continue;
    if (node == to->second) break;
    for (const Edge& edge : edges_[static_cast<std::size_t>(node)]) {
      const float reached = at + edge.length;
      if (reached < distance_[static_cast<std::size_t>(edge.to)]) {
        distance_[static_cast<std::size_t>(edge.to)] = reached;
        previous_[static_cast<std::size_t>(edge.to)] = node;
        push(reached, edge.to);
      }
    }
  }
  // When start and end are the same node the distance is 0, and the route is that one node.
  if (distance_[static_cast<std::size_t>(to->second)] == std::numeric_limits<float>::max()) return;
  for (std::int32_t node = to->second; node != -1;
       node = previous_[static_cast<std::size_t>(node)]) {
    route.push_back(nodes_[static_cast<std::size_t>(node)]);
  }
  std::reverse(route.begin(), route.end());
}

}  // namespace game
