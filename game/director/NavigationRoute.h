#pragma once
// The director's route over the scene's road graph and the route tracker on the current
// bus (found through the vehicle spawner, so it follows whichever bus was spawned).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/director/DirectorRoute.h"

namespace game {

class NavigationGraph;
class PlayerTransform;
class VehicalsInstanceManager;

class NavigationRoute : public engine::Component, public DirectorRoute {
 public:
  // Wired by the scene builder.
  engine::Ref<NavigationGraph> _graph;
  engine::Ref<VehicalsInstanceManager> _vehicals;

  const std::vector<engine::Ref<GraphNode>>& Nodes() const override;
  PathAlgo GetShortestPath(GraphNode& start, GraphNode& end) override;
  float CurrentPathDestance() const override;
  void CurrentPathDestance(float length) override;
  void ClearPolyLine() override;

  GraphNode* TargetNode() const override;
  void TargetNode(GraphNode* node) override;
  void IsPathNeeded(bool needed) override;
  void ForgetTouchedNodes() override;
  void ClearData() override;

 private:
  PlayerTransform* Tracker() const;
};

}  // namespace game
