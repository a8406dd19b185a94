#include "game/navigation/NodeListGraph.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "game/navigation/GraphNode.h"

namespace game {

namespace {
constexpr std::size_t kOffPath = std::numeric_limits<std::size_t>::max();
}  // namespace

void NodeListGraph::Invalidate() {
  nodeAt_.clear();
  indexOf_.clear();
  indexedEntries_ = 0;
  indexStamp_ = 0;
  linkStamp_ = 0;
}

void NodeListGraph::Index(const NodeList& nodes) {
  if (indexStamp_ == GraphNode::DestroyStamp() && indexedEntries_ == nodes.size()) return;
  // A node went away (its address may come back as another node's) or the list changed
  // behind our back: index it afresh.
  nodeAt_.clear();
  indexOf_.clear();
  for (const engine::Ref<GraphNode>& ref : nodes) {
    GraphNode* node = ref.Get();
    if (node == nullptr) continue;
    if (indexOf_.emplace(node, static_cast<std::int32_t>(nodeAt_.size())).second) {
      nodeAt_.push_back(node);
    }
  }
  indexedEntries_ = nodes.size();
  indexStamp_ = GraphNode::DestroyStamp();
  linkStamp_ = 0;
}

bool NodeListGraph::Contains(const NodeList& nodes, const GraphNode& node) {
  Index(nodes);
  return indexOf_.contains(&node);
}

void NodeListGraph::Appended(const NodeList& nodes, const GraphNode& node) {
  if (indexStamp_ != GraphNode::DestroyStamp() || indexedEntries_ + 1 != nodes.size()) {
    Index(nodes);
    return;
  }
  GraphNode* added = nodes.back().Get();
  if (added == &node && indexOf_.emplace(added, static_cast<std::int32_t>(nodeAt_.size())).second) {
    nodeAt_.push_back(added);
  }
  indexedEntries_ = nodes.size();
  linkStamp_ = 0;
}

std::int32_t NodeListGraph::IndexOf(const GraphNode& node) const {
  const auto found = indexOf_.find(&node);
  return found == indexOf_.end() ? -1 : found->second;
}

bool NodeListGraph::ReachedStayedPut() const {
  const std::size_t reached = search_.Reached().size();
  if (reached * 8 < transforms_.size()) {
    for (const std::int32_t node : search_.Reached()) {
      const auto i = static_cast<std::size_t>(node);
      if (transforms_[i]->ChangeStamp() != moveStamps_[i]) return false;
    }
    return true;
  }
  // Many reached: visit them in list order, which is mostly the order they lie in memory.
  for (std::size_t i = 0; i < transforms_.size(); ++i) {
    if (search_.WasReached(static_cast<std::int32_t>(i)) &&
        transforms_[i]->ChangeStamp() != moveStamps_[i]) {
      return false;
    }
  }
  return true;
}

void NodeListGraph::Build() {
  graph_.Start(nodeAt_.size());
  transforms_.clear();
  moveStamps_.clear();
  for (const GraphNode* node : nodeAt_) {
    const engine::Transform& transform = node->GetTransform();
    transforms_.push_back(&transform);
    moveStamps_.push_back(transform.ChangeStamp());
    graph_.AddNode(transform.Position());
    for (const engine::Ref<GraphNode>& link : node->NodeConnections()) {
      const GraphNode* target = link.Get();
      if (target != nullptr) graph_.AddLink(IndexOf(*target));
    }
  }
  graph_.Finish();
  linkStamp_ = GraphNode::LinkStamp();
}

const RoadGraph& NodeListGraph::Graph(const NodeList& nodes) {
  Index(nodes);
  // The link stamp also moves when a node is destroyed, so the transforms kept are there.
  if (linkStamp_ != GraphNode::LinkStamp()) Build();
  return graph_;
}

// PathAlgo::Bake on the compact graph: the links are the nodes' own (the graph is current)
// in their order, their lengths measured from the same positions, so the sum is the same to
// the bit; it needs no search through the path.
float NodeListGraph::Length(const std::vector<std::int32_t>& path) {
  if (placeOnPath_.size() < nodeAt_.size()) placeOnPath_.resize(nodeAt_.size(), kOffPath);
  for (std::size_t i = path.size(); i-- > 0;) placeOnPath_[static_cast<std::size_t>(path[i])] = i;
  float length = 0.0f;
  for (std::size_t i = 0; i < path.size(); ++i) {
    for (const RoadGraph::Link& link : graph_.Links(path[i])) {
      const std::size_t place = placeOnPath_[static_cast<std::size_t>(link.target)];
      if (place != kOffPath && place >= i) length += link.length;
    }
  }
  for (const std::int32_t node : path) placeOnPath_[static_cast<std::size_t>(node)] = kOffPath;
  return length;
}

PathAlgo NodeListGraph::ShortestPath(const NodeList& nodes, GraphNode& start, GraphNode& end,
                                     PathAlgo into) {
  const RoadGraph& graph = Graph(nodes);
  const std::int32_t from = IndexOf(start);
  const std::int32_t to = IndexOf(end);
  const std::vector<std::int32_t>* found = &search_.Find(graph, from, to);
  if (!ReachedStayedPut()) {
    Build();
    found = &search_.Find(graph_, from, to);
  }
  PathAlgo path = std::move(into);
  path.m_Nodes.clear();
  // No path is longer than the graph has nodes: a recycled path never has to grow again.
  path.m_Nodes.reserve(std::max(found->size(), nodeAt_.size()));
  for (const std::int32_t node : *found) {
    path.m_Nodes.emplace_back(*nodeAt_[static_cast<std::size_t>(node)]);
  }
  path.m_Length = Length(*found);
  return path;
}

}  // namespace game
