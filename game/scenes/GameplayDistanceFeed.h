#pragma once
// Keeps the HUD's distance readout ("DistanceToTarget") at the length of the route still
// to drive, every frame: along the route's road nodes from where the bus is, 0 while no
// route is drawn.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RoadRoute;
class SharedFloat;

class GameplayDistanceFeed : public engine::Component {
 public:
  GameplayDistanceFeed();
  GameplayDistanceFeed(const GameplayDistanceFeed& other);
  ~GameplayDistanceFeed() override;

  engine::Ref<RoadRoute> _route;
  // Null: the process-wide "DistanceToTarget".
  SharedFloat* _distance = nullptr;

  void OnUpdate() override;
};

}  // namespace game
