#pragma once
// Keeps the HUD's distance readout ("DistanceToTarget") at the length of the route still
// to drive: the route line's length along the ground, 0 while no route is drawn.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

class SharedFloat;

class GameplayDistanceFeed : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> _routeLine;
  // Null: the process-wide "DistanceToTarget".
  SharedFloat* _distance = nullptr;

  void OnUpdate() override;
};

}  // namespace game
