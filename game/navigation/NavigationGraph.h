#pragma once
// The road graph of the gameplay scene, on one scene object: the list of every road node,
// shortest paths between nodes, and the route line, the wide green line that shows the
// player the way to the current target platform. Route guidance asks for a path and its
// line every 2 s; the director asks for the route's length when it picks a target.
//
// Searches run on a compact copy of the node list, kept until the nodes change; they take
// nodes off in the same order as the game's reference search (ResortingPathOracle), ties
// included, so routes are the same node for node.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/navigation/NodeListGraph.h"
#include "game/navigation/PathAlgo.h"

namespace engine {
class LineRenderer;
class Material;
class Transform;
}  // namespace engine

namespace game {

class GraphNode;
class GraphSortPaths;
class RoadRoute;

class NavigationGraph : public engine::Component {
 public:
  static constexpr float kRouteLineWidth = 20.0f;
  // The route line's points sit at this world height, whatever the road's.
  static constexpr float kRouteLineHeight = 30.0f;
  // The path's first node stays while the bus is this near it and on its forward side.
  static constexpr float kKeepFirstNodeDistance = 10.0f;
  // Farther than this from the bus, the line's first point moves to the bus.
  static constexpr float kLineToBusDistance = 10.0f;
  static constexpr engine::Vec4 kRouteGreen{0.0f, 1.0f, 0.0f, 1.0f};

  NavigationGraph() = default;
  NavigationGraph(const NavigationGraph& other);
  ~NavigationGraph() override = default;

  const std::vector<engine::Ref<GraphNode>>& Nodes() const { return _mNodes; }
  float CurrentPathDestance() const { return _currentPathDistance; }
  void CurrentPathDestance(float distance) { _currentPathDistance = distance; }

  // The shortest path from start to end; both are required (std::invalid_argument). The
  // start need not be in the node list. An end cut off from the start gives the end alone,
  // an end outside the list no nodes, both with length 0.
  virtual PathAlgo GetShortestPath(GraphNode* start, GraphNode* end);
  // Keeps a path's storage for the next query (the route is redrawn all the time).
  void RecyclePath(PathAlgo&& path) { _recycledPath = std::move(path); }
  // Draws the route line for the path from the bus (`_pathForm`), and the road route from the
  // whole path. May take the path's first node off the caller's path: see DrawPathPolyLine.
  void DrawPath(PathAlgo& m_Path, engine::Transform& _pathForm);
  // Both hide the route line and the road route.
  void ClearPolyLine();
  void ClearPolyLineFromMainController();
  // Adds a node to the list unless it is there already.
  void SetNode(GraphNode* node);

  // Authoring: links the lanes of the lane-path parent (the authored one, else the first
  // in the scene, which is then remembered).
  void AddWayNodesToNode();
  // Authoring: clears the links of every road node in the scene.
  void ClearNodesFromNode();

  GraphSortPaths* SortPaths() const;
  void SortPaths(GraphSortPaths* sortPaths);

  // The route line's renderer; the graph gives it a shared material if it has none.
  engine::Ref<engine::LineRenderer> lineRenderer;
  // The same route on the road, for the driver's eye; redrawn and cleared with the line.
  engine::Ref<RoadRoute> roadRoute;

  void OnCreate() override;

 private:
  void DrawPathPolyLine(PathAlgo& path, engine::Transform& _pathForm);
  // The line's shared material, made here when the line came without one.
  static const std::shared_ptr<engine::Material>& RouteMaterial(engine::LineRenderer& line);

  std::vector<engine::Ref<GraphNode>> _mNodes;
  float _currentPathDistance = 0.0f;
  engine::Ref<GraphSortPaths> _sortPaths;
  NodeListGraph _graph;
  PathAlgo _recycledPath;
  std::vector<engine::Vec3> _linePoints;  // the route line's, kept from one drawing to the next
};

}  // namespace game
