#pragma once
// A small follower for a top-down camera: after every frame's updates it glides the camera
// so that the player sits at the centre of its view, and turns the heading arrow with the
// player. It sits on the camera's object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Minimap : public engine::Component {
 public:
  float dampTime = 0.15f;
  engine::Vec3 velocity{0.0f};
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> arrow;

  void OnLateUpdate() override;
};

}  // namespace game
