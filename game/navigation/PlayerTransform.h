#pragma once
// Route guidance on the bus, on its root object beside the BusManager. The bus's route
// trigger touches the road nodes' small volumes as it drives over them; from those contacts
// the tracker keeps a start node, and a routine redraws the shortest path from there to the
// target node as the route line every 2 s (plus a frame) while guidance is on.
//
// The start node is taken only while two or more nodes touch the trigger, from the first
// node reported after the set of touching nodes changed (a node arrived or left, or the
// director reset NodeCountPrev to -1), and never from the same node twice in a row.

#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/RecycledNodes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class GraphNode;
class NavigationGraph;

class PlayerTransform : public engine::Component {
 public:
  static constexpr float kRedrawSeconds = 2.0f;

  PlayerTransform();
  PlayerTransform(const PlayerTransform& other);
  ~PlayerTransform() override;

  // The road nodes touching the route trigger, by their object's name (names repeat across
  // lanes: one node stands for each name).
  using CollidingStates = std::unordered_map<std::string, engine::Ref<GraphNode>>;
  CollidingStates _collidingStates;
  // The bus touches road node after road node: their entries reuse the nodes of old ones.
  engine::RecycledNodes<CollidingStates> _spareStates;
  // How many nodes touched at the last update; -1: the set changed, take the start again.
  int NodeCountPrev = 0;

  engine::BoxCollider* PlayerPathTrigger() const;
  // Authored: the bus's route trigger.
  void PlayerPathTrigger(engine::BoxCollider* trigger);
  GraphNode* TargetNode() const;
  void TargetNode(GraphNode* node);
  bool IsPathNeeded() const { return _isPathNeeded; }
  void IsPathNeeded(bool needed) { _isPathNeeded = needed; }
  // The route's start node, and the node of the last contact handled.
  GraphNode* PlayerCurrentNode() const;
  GraphNode* PrevNodeControl() const;
  NavigationGraph* Graph() const;

  // Forgets the touching nodes, the target and the last contact; keeps the start node.
  void ClearData();
  // Stores the node under its name unless a live node is stored there: returns whether one
  // was (the name was known).
  bool SetStates(GraphNode& node);
  // Removes whatever live node is stored under the node's name: returns whether one was.
  bool RemoveState(GraphNode& node);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override { Tracking(other); }
  void OnTriggerStay(engine::Collider& other) override { Tracking(other); }
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Tracking(engine::Collider& other);
  engine::Routine PathCreatorRoutine();
  void DrawPathFuntion(GraphNode* playerNode);

  engine::Ref<NavigationGraph> _graph;
  engine::Ref<engine::BoxCollider> _playerTrigger;
  engine::Ref<GraphNode> _targetNode;
  bool _isPathNeeded = false;
  engine::Ref<GraphNode> prevNodeControl;
  engine::Ref<GraphNode> playerCurrentNode;
  engine::RoutineHandle _pathRoutine;
};

}  // namespace game
