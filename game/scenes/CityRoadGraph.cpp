/*
 * Turns the map's node and lane records into scene objects whose components point at one another.
 * Build works in passes over one array indexed by node-list position: lanes create their own
 * points, the leftover nodes then go under the junction parent, and only after that are links set.
 * The order matters, since a link may name a node further down the list and the linking pass
 * dereferences every slot without a check.
 */
#include "game/scenes/CityRoadGraph.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/GraphPath.h"
#include "game/navigation/GraphSortPaths.h"
#include "game/navigation/NavigationGraph.h"

namespace game {
namespace {

NodeType TypeOf(CityMap::NodeKind kind) {
  switch (kind) {
    case CityMap::NodeKind::None:
      return NodeType::None;
    case CityMap::NodeKind::Roundabout:
      return NodeType::Roundabout;
    case CityMap::NodeKind::LanePoint:
      // Leaves the switch instead of returning, so that a value outside the enumerators also ends
      // up as a lane point.
      break;
  }
  return NodeType::LanePoint;
}

GraphNode& BuildNode(engine::SceneObject& parent, const CityMap::Node& node) {
  engine::SceneObject& object = parent.CreateChild(node.name);
  object.GetTransform().LocalPosition(node.position);
  auto& sphere = object.AddComponent<engine::SphereCollider>();
  sphere.IsTrigger(true);
  // With radius 1.5 and clearance 0.1 the centre set below is 1.6 up, which puts the sphere's
  // bottom 0.1 above the node.
  sphere.Radius(CityRoadGraph::kNodeRadius);
  // Just clear of the ground: a volume sunk into the ground tile would be a resting pair
  // reported every physics step, for each of the city's thousand-odd nodes, to nobody.
  sphere.Center(
      engine::Vec3(0.0f, CityRoadGraph::kNodeRadius + CityRoadGraph::kNodeClearance, 0.0f));
  return object.AddComponent<GraphNode>();
}

}  // namespace

CityRoadGraph::Built CityRoadGraph::Build(engine::SceneObject& parent, const CityMap& map) {
  Built built;
  built.object = &parent.CreateChild("Road Graph");
  built.graph = &built.object->AddComponent<NavigationGraph>();
  // Laid out as the road-graph authoring expects, so that it can link the built scene too.
  engine::SceneObject& paths = built.object->CreateChild("Paths");
  built.graph->SortPaths(&paths.AddComponent<GraphSortPaths>());
  engine::SceneObject& junctions = built.object->CreateChild("Roundabouts");

  const std::size_t count = map.nodes.size();
  built.nodes.assign(count, nullptr);
  // The first lane to name a node becomes its parent. A later lane that shares it finds the slot
  // filled and adds nothing, so each index keeps a single object.
  for (const CityMap::Lane& lane : map.lanes) {
    engine::SceneObject& laneObject = paths.CreateChild(lane.name);
    laneObject.AddComponent<GraphPath>();
    for (int index : lane.nodes) {
      if (index < 0 || static_cast<std::size_t>(index) >= count) continue;
      GraphNode*& node = built.nodes[static_cast<std::size_t>(index)];
      if (node == nullptr)
        node = &BuildNode(laneObject, map.nodes[static_cast<std::size_t>(index)]);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (built.nodes[i] == nullptr) built.nodes[i] = &BuildNode(junctions, map.nodes[i]);
  }

  const auto at = [&](int index) -> GraphNode* {
    return index >= 0 && static_cast<std::size_t>(index) < count
               ? built.nodes[static_cast<std::size_t>(index)]
               : nullptr;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const CityMap::Node& from = map.nodes[i];
    GraphNode& node = *built.nodes[i];
    node.nodeType = TypeOf(from.type);
    node.PreviousNodeSet(at(from.previous));
    node.NextNodeSet(at(from.next));
    node.FirstNode(from.firstNode);
    node.LastNode(from.lastNode);
    GraphNode::Connections links;
    links.reserve(from.connections.size());
    for (int index : from.connections) {
      // An index such as -1, or one past the end of the list, comes back from `at` as null and is
      // dropped, so a node can end with fewer connections than its record has.
      if (GraphNode* link = at(index)) links.emplace_back(*link);
    }
    node.SetConnections(std::move(links));
    built.graph->SetNode(&node);
  }
  return built;
}

}  // namespace game
