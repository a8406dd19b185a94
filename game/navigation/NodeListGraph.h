#pragma once
// The navigation graph's node list seen as a compact RoadGraph, with its search. It is built
// on the first query and again whenever the list grows, any node's links change or a node
// goes away; otherwise every query reuses it. Moved nodes are caught without looking at every
// node: a search's result rests only on the positions of the nodes it reached, so those are
// checked after it, and if one moved the graph is built again and the search run again.
// A copy (a cloned graph) starts empty and builds its own.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/navigation/PathAlgo.h"
#include "game/navigation/RoadGraph.h"
#include "game/navigation/ShortestPathSearch.h"

namespace engine {
class Transform;
}

namespace game {

class GraphNode;

class NodeListGraph {
 public:
  using NodeList = std::vector<engine::Ref<GraphNode>>;

  NodeListGraph() = default;
  NodeListGraph(const NodeListGraph& /*other*/) {}
  NodeListGraph& operator=(const NodeListGraph& /*other*/) {
    Invalidate();
    return *this;
  }
  ~NodeListGraph() = default;

  void Invalidate();
  // Whether `node` is in `nodes` (a live entry), without walking the list.
  bool Contains(const NodeList& nodes, const GraphNode& node);
  // Tells it that `node` was appended to `nodes`.
  void Appended(const NodeList& nodes, const GraphNode& node);

  // The shortest path between two different nodes; either may be outside the list. Written
  // into `into`, whose node list's storage it reuses.
  PathAlgo ShortestPath(const NodeList& nodes, GraphNode& start, GraphNode& end,
                        PathAlgo into = {});
  std::int32_t IndexOf(const GraphNode& node) const;

 private:
  // The compact graph of the list, its links up to date; node i is the list's i-th
  // distinct node. Positions are as they were when built: see ReachedStayedPut.
  const RoadGraph& Graph(const NodeList& nodes);
  void Index(const NodeList& nodes);
  void Build();
  // Whether none of the nodes the last search reached has moved since the graph was built.
  bool ReachedStayedPut() const;
  float Length(const std::vector<std::int32_t>& path);

  // Distinct live nodes in list order, and where each stands.
  std::vector<GraphNode*> nodeAt_;
  std::unordered_map<const GraphNode*, std::int32_t> indexOf_;
  std::size_t indexedEntries_ = 0;
  std::uint64_t indexStamp_ = 0;  // GraphNode::DestroyStamp when indexed, 0: not indexed

  RoadGraph graph_;
  std::vector<const engine::Transform*> transforms_;
  std::vector<std::uint64_t> moveStamps_;
  std::uint64_t linkStamp_ = 0;  // GraphNode::LinkStamp when built, 0: not built
  ShortestPathSearch search_;
  std::vector<std::size_t> placeOnPath_;  // where each node first is on the path being measured
};

}  // namespace game
