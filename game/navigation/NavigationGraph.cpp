/*
 * Answers route queries and draws their results. GetShortestPath hands NodeListGraph the node list
 * together with the storage of a path given back through RecyclePath. DrawPath passes the path to
 * the road route first and then to the route line, which may shorten it. SetNode keeps the node
 * list and its index in step, while the authoring calls pass the work on to the lane-path parent
 * or the road-graph authoring.
 */
#include "game/navigation/NavigationGraph.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/GraphSortPaths.h"
#include "game/navigation/RoadGraphAuthoring.h"
#include "game/navigation/RoadRoute.h"

namespace game {

namespace {

// The angle between two directions in degrees, 0 to 180; 0 when either has no length.
float AngleBetween(engine::Vec3 from, engine::Vec3 to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

NavigationGraph::NavigationGraph(const NavigationGraph& other) = default;

PathAlgo NavigationGraph::GetShortestPath(GraphNode* start, GraphNode* end) {
  if (start == nullptr || end == nullptr) {
    throw std::invalid_argument("NavigationGraph::GetShortestPath needs a start and an end node");
  }
  // Answered without a search, so this node need not be in the list. The recycled path may still
  // hold its old nodes and length, hence the resets.
  if (start == end) {
    PathAlgo path = std::move(_recycledPath);
    path.m_Nodes.clear();
    path.m_Length = 0.0f;
    path.m_Nodes.emplace_back(*end);
    return path;
  }
  return _graph.ShortestPath(_mNodes, *start, *end, std::move(_recycledPath));
}

void NavigationGraph::DrawPath(PathAlgo& m_Path, engine::Transform& _pathForm) {
  // The road route keeps the node the line may drop: the bus is on or near it.
  if (RoadRoute* road = roadRoute.Get()) road->Draw(m_Path, _pathForm);
  DrawPathPolyLine(m_Path, _pathForm);
}

void NavigationGraph::DrawPathPolyLine(PathAlgo& path, engine::Transform& _pathForm) {
  PathAlgo::NodeList& nodes = path.nodes();
  std::vector<engine::Vec3>& points = _linePoints;
  // Sized before the first node may be dropped, so there can be one point too many; the count
  // handed to the line at the end comes from the nodes instead.
  points.assign(nodes.size(), engine::Vec3(0.0f));
  if (nodes.size() > 1) {
    const engine::Vec3 bus = _pathForm.Position();
    const GraphNode* first = nodes.front().Get();
    const engine::Vec3 toBus =
        first != nullptr ? bus - first->GetTransform().Position() : engine::Vec3(0.0f);
    // Measured against the forward axis of the graph's own object. A bus exactly on the node gives
    // angle 0 and distance 0, so the node stays.
    const float angle = AngleBetween(GetTransform().Forward(), toBus);
    if (!(angle < 90.0f && glm::length(toBus) < kKeepFirstNodeDistance)) {
      nodes.erase(nodes.begin());
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (const GraphNode* node = nodes[i].Get()) {
        const engine::Vec3 at = node->GetTransform().Position();
        points[i] = engine::Vec3(at.x, kRouteLineHeight, at.z);
      }
    }
    // The distance includes height: with the bus at height 0 the point at 30 is at least 30 away,
    // so the line starts at the bus. The list had two or more nodes before the drop, so a first
    // point remains.
    if (engine::Distance(bus, points[0]) > kLineToBusDistance) {
      points[0] = engine::Vec3(bus.x, kRouteLineHeight, bus.z);
    }
  }
  engine::LineRenderer* line = lineRenderer.Get();
  if (line == nullptr) {
    engine::LogWarning("Navigation graph {} has no route line to draw", Object().Name());
    return;
  }
  line->StartWidth(kRouteLineWidth);
  line->EndWidth(kRouteLineWidth);
  // Colours the shared material itself, so whatever else uses that material turns green too.
  RouteMaterial(*line)->SetColor(engine::Material::kMainColor, kRouteGreen);
  line->SetPositions(std::span<const engine::Vec3>(points.data(), nodes.size()));
}

void NavigationGraph::ClearPolyLine() {
  if (engine::LineRenderer* line = lineRenderer.Get()) line->PositionCount(0);
  if (RoadRoute* road = roadRoute.Get()) road->Clear();
}

void NavigationGraph::ClearPolyLineFromMainController() { ClearPolyLine(); }

void NavigationGraph::SetNode(GraphNode* node) {
  // Contains also brings the index up to date, which lets Appended add just the new entry.
  if (node == nullptr || _graph.Contains(_mNodes, *node)) return;
  _mNodes.emplace_back(*node);
  // Must follow the push: Appended reads the list's last entry and expects one more than it has
  // indexed.
  _graph.Appended(_mNodes, *node);
}

GraphSortPaths* NavigationGraph::SortPaths() const { return _sortPaths.Get(); }

void NavigationGraph::SortPaths(GraphSortPaths* sortPaths) { _sortPaths = sortPaths; }

void NavigationGraph::AddWayNodesToNode() {
  if (!_sortPaths) {
    if (engine::Scene* scene = Object().GetScene()) {
      _sortPaths = scene->FindObjectOfType<GraphSortPaths>(true);
    }
  }
  if (GraphSortPaths* sortPaths = _sortPaths.Get()) {
    sortPaths->AddNodesToNode();
  } else {
    engine::LogWarning("Navigation graph {} finds no lane paths to link", Object().Name());
  }
}

void NavigationGraph::ClearNodesFromNode() {
  if (engine::Scene* scene = Object().GetScene()) RoadGraphAuthoring::ClearScene(*scene);
}

const std::shared_ptr<engine::Material>& NavigationGraph::RouteMaterial(
    engine::LineRenderer& line) {
  if (line.SharedMaterial() == nullptr) {
    line.SharedMaterial(
        std::make_shared<engine::Material>("Route Line", kRouteGreen, engine::Shading::Unlit));
  }
  return line.SharedMaterial();
}

// Gives the line its material ahead of the first drawing; a line assigned later gets one when it
// is drawn.
void NavigationGraph::OnCreate() {
  if (engine::LineRenderer* line = lineRenderer.Get()) RouteMaterial(*line);
}

}  // namespace game
