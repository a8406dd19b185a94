/*
 * Turns the trigger's contacts with road nodes into the start of a route and redraws that route at
 * intervals. Contacts go through Tracking, which keeps the touching nodes by name and picks
 * playerCurrentNode; the routine started on the first frame reads that node and hands it to
 * DrawPathFuntion. The two sides meet only in the fields, with NodeCountPrev as the signal that
 * the start is to be taken again.
 */
#include "game/navigation/PlayerTransform.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/NavigationGraph.h"

namespace game {

PlayerTransform::PlayerTransform() = default;
PlayerTransform::PlayerTransform(const PlayerTransform& other) = default;
PlayerTransform::~PlayerTransform() = default;

engine::BoxCollider* PlayerTransform::PlayerPathTrigger() const { return _playerTrigger.Get(); }
void PlayerTransform::PlayerPathTrigger(engine::BoxCollider* trigger) { _playerTrigger = trigger; }
GraphNode* PlayerTransform::TargetNode() const { return _targetNode.Get(); }
void PlayerTransform::TargetNode(GraphNode* node) { _targetNode = node; }
GraphNode* PlayerTransform::PlayerCurrentNode() const { return playerCurrentNode.Get(); }
GraphNode* PlayerTransform::PrevNodeControl() const { return prevNodeControl.Get(); }
NavigationGraph* PlayerTransform::Graph() const { return _graph.Get(); }

void PlayerTransform::ClearData() {
  _spareStates.Clear(_collidingStates);
  _targetNode.Reset();
  prevNodeControl.Reset();
}

bool PlayerTransform::SetStates(GraphNode& node) {
  engine::Ref<GraphNode>& stored =
      _spareStates.TryEmplace(_collidingStates, node.Object().Name(), {}).first->second;
  // A reference whose node is gone tests false, so its entry is taken over by this node and
  // reported as new.
  if (stored) return true;
  stored = node;
  return false;
}

bool PlayerTransform::RemoveState(GraphNode& node) {
  const auto found = _collidingStates.find(node.Object().Name());
  if (found == _collidingStates.end() || !found->second) return false;
  _spareStates.Erase(_collidingStates, found);
  return true;
}

void PlayerTransform::OnFirstFrame() {
  if (engine::Scene* scene = Object().GetScene())
    _graph = scene->FindObjectOfType<NavigationGraph>();
  // Without a graph contacts are still tracked, but DrawPathFuntion returns before it searches.
  if (!_graph) engine::LogWarning("Bus {} finds no navigation graph to guide by", Object().Name());
  _pathRoutine = StartRoutine(PathCreatorRoutine());
}

void PlayerTransform::Tracking(engine::Collider& other) {
  if (!_isPathNeeded) {
    _spareStates.Clear(_collidingStates);
    NodeCountPrev = 0;
    if (NavigationGraph* graph = _graph.Get()) graph->ClearPolyLine();
    return;
  }
  GraphNode* node = other.Object().GetComponent<GraphNode>();
  if (node == nullptr || node == prevNodeControl.Get()) return;
  prevNodeControl = node;
  // A first contact under a new name only stores the node. With A and then B entering, both are
  // stored; A's next contact finds its name known and 2 touching against the old count of 0, so A
  // becomes the start. B's next contact sees 2 against 2 and changes nothing.
  if (!SetStates(*node)) return;
  const int touching = static_cast<int>(_collidingStates.size());
  if (_targetNode && NodeCountPrev != touching) playerCurrentNode = node;
  NodeCountPrev = touching;
}

void PlayerTransform::OnTriggerExit(engine::Collider& other) {
  GraphNode* node = other.Object().GetComponent<GraphNode>();
  // No map size equals -1, so the next known contact takes the start again even if another node
  // has arrived and the count is the same.
  if (node != nullptr && RemoveState(*node)) NodeCountPrev = -1;
}

engine::Routine PlayerTransform::PathCreatorRoutine() {
  for (;;) {
    if (_isPathNeeded && playerCurrentNode) {
      DrawPathFuntion(playerCurrentNode.Get());
      co_await engine::WaitSeconds{kRedrawSeconds};
      co_await engine::NextFrame{};
    } else {
      // The idle branch has to wait too, or the loop would never hand control back.
      co_await engine::NextFrame{};
    }
  }
}

void PlayerTransform::DrawPathFuntion(GraphNode* playerNode) {
  GraphNode* target = _targetNode.Get();
  if (playerNode == nullptr || target == nullptr) {
    NodeCountPrev = -1;
    return;
  }
  NavigationGraph* graph = _graph.Get();
  if (graph == nullptr) return;
  PathAlgo path = graph->GetShortestPath(playerNode, target);
  graph->DrawPath(path, GetTransform());
  // The path is moved from here, so this has to stay after the drawing.
  graph->RecyclePath(std::move(path));
}

}  // namespace game
