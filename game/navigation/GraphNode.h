#pragma once
// A road node: one point of a lane or a roundabout of the road graph, on its own scene
// object with a small static trigger volume. Platforms and the bus recognise road nodes by
// this component. Its links are filled by the road-graph authoring and stored with the map;
// at run time they are only read.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/navigation/NodeType.h"

namespace game {

class GraphNode : public engine::Component {
 public:
  using Connections = std::vector<engine::Ref<GraphNode>>;

  GraphNode() = default;
  GraphNode(const GraphNode& other);
  ~GraphNode() override;

  NodeType nodeType = NodeType::LanePoint;

  // The nodes reachable from this one in one step.
  virtual const Connections& NodeConnections() const { return m_Connections; }
  bool IsConnectedTo(const GraphNode& node) const;
  // Authoring and map building: every change here makes the road graphs rebuild.
  void AddConnection(GraphNode& node);
  void ClearConnections();
  void SetConnections(Connections connections);

  GraphNode* PreviousNode() const { return _previousNode.Get(); }
  void PreviousNodeSet(GraphNode* node) { _previousNode = node; }
  GraphNode* NextNode() const { return _nextNode.Get(); }
  void NextNodeSet(GraphNode* node) { _nextNode = node; }
  bool FirstNode() const { return _firstNode; }
  void FirstNode(bool first) { _firstNode = first; }
  bool LastNode() const { return _lastNode; }
  void LastNode(bool last) { _lastNode = last; }

  // Grows whenever any node's links change or a node goes away: a road graph built from
  // the nodes is stale once this moves on.
  static std::uint64_t LinkStamp() { return linkStamp_; }
  // Grows whenever a node goes away (its address may then be reused).
  static std::uint64_t DestroyStamp() { return destroyStamp_; }

 private:
  static void LinksChanged() { ++linkStamp_; }

  Connections m_Connections;
  engine::Ref<GraphNode> _previousNode;
  engine::Ref<GraphNode> _nextNode;
  bool _firstNode = false;
  bool _lastNode = false;

  static inline std::uint64_t linkStamp_ = 1;
  static inline std::uint64_t destroyStamp_ = 1;
};

}  // namespace game
