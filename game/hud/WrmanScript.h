#pragma once
// A distance probe: on its first frame it measures how far apart two objects stand.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class WrmanScript : public engine::Component {
 public:
  void OnFirstFrame() override;

  engine::Ref<engine::Transform> p1;
  engine::Ref<engine::Transform> p2;
  float distance = 0.0f;
};

}  // namespace game
