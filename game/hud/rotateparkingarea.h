#pragma once
// Spins a parking marker 3 degrees a frame about its own vertical axis.

#include "engine/core/Component.h"

namespace game {

class rotateparkingarea : public engine::Component {
 public:
  static constexpr float kDegreesPerFrame = 3.0f;

  void OnUpdate() override;
};

}  // namespace game
