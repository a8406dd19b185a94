/*
 * Applies the naming and linking rules to the live scene. The lane's points and the scene's
 * roundabouts are collected here and handed to LanePathLinker, which reads and changes the nodes
 * through SceneModel alone.
 */
#include "game/navigation/RoadGraphAuthoring.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/LanePathLinker.h"
#include "game/navigation/OrderedNaming.h"

namespace game {

namespace {

// The scene's side of LanePathLinker: nodes are the road-node components.
struct SceneModel {
  using Node = GraphNode*;
  // Stands for no node, as -1 does in RoadMapGraph's model. That model offers the same members
  // over indices, so a member the shared rules come to need has to be added to both.
  static constexpr GraphNode* None = nullptr;

  static const std::string& Name(const GraphNode* n) { return n->Object().Name(); }
  static void Rename(GraphNode* n, std::string name) { n->Object().Name(std::move(name)); }
  static NodeType Type(const GraphNode* n) { return n->nodeType; }
  static engine::Vec3 Position(const GraphNode* n) { return n->GetTransform().Position(); }
  // As in the map's model, r is the node whose links are looked through and n the one looked for.
  static bool Lists(const GraphNode* r, const GraphNode* n) { return r->IsConnectedTo(*n); }
  static void AddLink(GraphNode* r, GraphNode* n) { r->AddConnection(*n); }
  static void ClearLinks(GraphNode* n) { n->ClearConnections(); }
  static GraphNode* Previous(const GraphNode* n) { return n->PreviousNode(); }
  static void SetPrevious(GraphNode* n, GraphNode* p) { n->PreviousNodeSet(p); }
  static GraphNode* Next(const GraphNode* n) { return n->NextNode(); }
  static void SetNext(GraphNode* n, GraphNode* p) { n->NextNodeSet(p); }
  static bool First(const GraphNode* n) { return n->FirstNode(); }
  static void SetFirst(GraphNode* n, bool flag) { n->FirstNode(flag); }
  static bool Last(const GraphNode* n) { return n->LastNode(); }
  static void SetLast(GraphNode* n, bool flag) { n->LastNode(flag); }
};

}  // namespace

std::vector<GraphNode*> RoadGraphAuthoring::SceneNodes(const engine::Scene& scene) {
  return scene.FindObjectsOfType<GraphNode>(true);
}

void RoadGraphAuthoring::NameChildren(engine::SceneObject& parent, std::string_view prefix) {
  // Places count from 0 and names from 1, so child 0 becomes prefix + 1. A child that already has
  // its name is not renamed.
  NameInOrder(
      parent.ChildCount(), prefix, [&parent](std::size_t k) { return parent.Child(k).Name(); },
      [&parent](std::size_t k, std::string name) { parent.Child(k).Name(std::move(name)); });
}

// The points are gathered in child order, which the linker receives as the lane's order; moving a
// child in the hierarchy therefore changes the links.
void RoadGraphAuthoring::LinkLanePath(engine::SceneObject& lanePath) {
  std::vector<GraphNode*> points;
  for (std::size_t i = 0; i < lanePath.ChildCount(); ++i) {
    engine::SceneObject& child = lanePath.Child(i);
    if (GraphNode* node = child.GetComponent<GraphNode>()) {
      points.push_back(node);
    } else {
      engine::LogWarning("Lane path {}: child {} has no road node and is left out", lanePath.Name(),
                         child.Name());
    }
  }
  std::vector<GraphNode*> roundabouts;
  // Roundabouts come from the whole scene, not just this lane path. An object outside a scene is
  // still linked, with an empty roundabout list.
  if (const engine::Scene* scene = lanePath.GetScene()) {
    for (GraphNode* node : SceneNodes(*scene)) {
      if (node->nodeType == NodeType::Roundabout) roundabouts.push_back(node);
    }
  }
  SceneModel model;
  LanePathLinker<SceneModel>::Link(model, points, roundabouts);
}

void RoadGraphAuthoring::ClearScene(const engine::Scene& scene) {
  // The loop covers every lane at once and sets neither the names nor the first and last flags,
  // just as RoadMapGraph::Clear leaves them on a map.
  for (GraphNode* node : SceneNodes(scene)) {
    node->PreviousNodeSet(nullptr);
    node->NextNodeSet(nullptr);
    node->ClearConnections();
  }
}

}  // namespace game
