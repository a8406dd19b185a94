#pragma once
// "SLOW DOWN" on the HUD while the bus runs too fast in the last stretch before the target
// bay, where the driver has to be able to stop in it: within kNearDistance of the end of the
// route and above kSpeedLimit. Hidden while no route is drawn (a distance of 0).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class SharedFloat;

class SlowDownCue : public engine::Component {
 public:
  static constexpr float kNearDistance = 40.0f;  // m
  static constexpr float kSpeedLimit = 15.0f;    // km/h
  static constexpr const char* kText = "SLOW DOWN";

  // The route still to drive (m) and the bus's speed (km/h).
  SharedFloat* _distance = nullptr;
  SharedFloat* _speed = nullptr;
  engine::Ref<engine::SceneObject> _cue;

  static bool Due(float distance, float kmh);
  void OnUpdate() override;
};

}  // namespace game
