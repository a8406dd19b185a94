#pragma once
// What the director asks of route guidance: the road graph (its nodes, shortest paths, the
// drawn route line and the stored route length) and the route tracker on the current bus
// (its target node, whether a route is wanted, and its record of touched road nodes). The
// scene wires one; NavigationRoute is the one over NavigationGraph and PlayerTransform.

#include <vector>

#include "engine/core/Ref.h"
#include "game/navigation/PathAlgo.h"

namespace game {

class GraphNode;

class DirectorRoute {
 public:
  virtual ~DirectorRoute() = default;

  // The road graph.
  virtual const std::vector<engine::Ref<GraphNode>>& Nodes() const = 0;
  virtual PathAlgo GetShortestPath(GraphNode& start, GraphNode& end) = 0;
  virtual float CurrentPathDestance() const = 0;
  virtual void CurrentPathDestance(float length) = 0;
  virtual void ClearPolyLine() = 0;

  // The current bus's route tracker; each does nothing while the bus has none.
  virtual GraphNode* TargetNode() const = 0;
  virtual void TargetNode(GraphNode* node) = 0;
  virtual void IsPathNeeded(bool needed) = 0;
  // Empties the set of touched road nodes and sets NodeCountPrev to -1, so that the start
  // node is taken again.
  virtual void ForgetTouchedNodes() = 0;
  // PlayerTransform::ClearData(): touched nodes, target node and last contact forgotten.
  virtual void ClearData() = 0;
};

}  // namespace game
