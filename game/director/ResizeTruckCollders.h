#pragma once
// Gives a vehicle's collider group (its direct child "Colliders") a new local scale half a
// second after the scene starts. A vehicle without that child is left as it is.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ResizeTruckCollders : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 0.5f;

  engine::Vec3 resizeTo{1.0f};

  void OnFirstFrame() override;
  void ResizeColliders();
};

}  // namespace game
