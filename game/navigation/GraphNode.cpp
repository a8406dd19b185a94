/*
 * Keeps a road node's links and moves the shared stamps on each change made here, so that graphs
 * built from the nodes notice.
 */
#include "game/navigation/GraphNode.h"

#include <algorithm>
#include <utility>

namespace game {

// A copy (a template's clone) carries links the built graphs have not seen.
GraphNode::GraphNode(const GraphNode& other)
    : engine::Component(other),
      nodeType(other.nodeType),
      m_Connections(other.m_Connections),
      _previousNode(other._previousNode),
      _nextNode(other._nextNode),
      _firstNode(other._firstNode),
      _lastNode(other._lastNode) {
  LinksChanged();
}

GraphNode::~GraphNode() {
  // This stamp makes NodeListGraph index its node addresses afresh; the link stamp alone would
  // only rebuild the links.
  ++destroyStamp_;
  LinksChanged();
}

bool GraphNode::IsConnectedTo(const GraphNode& node) const {
  return std::any_of(m_Connections.begin(), m_Connections.end(),
                     [&node](const engine::Ref<GraphNode>& link) { return link.Get() == &node; });
}

void GraphNode::AddConnection(GraphNode& node) {
  m_Connections.emplace_back(node);
  LinksChanged();
}

// The previous and next nodes and the end flags stay as they are.
void GraphNode::ClearConnections() {
  m_Connections.clear();
  LinksChanged();
}

void GraphNode::SetConnections(Connections connections) {
  m_Connections = std::move(connections);
  LinksChanged();
}

}  // namespace game
