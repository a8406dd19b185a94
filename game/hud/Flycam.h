#pragma once
// A free-flying debug camera: the mouse looks, the arrows or WASD move, Shift speeds up,
// Control slows down, Q and E climb and sink, End frees or locks the cursor.

#include "engine/core/Component.h"

namespace game {

class Flycam : public engine::Component {
 public:
  void OnFirstFrame() override;
  void OnUpdate() override;

  float cameraSensitivity = 90.0f;
  float climbSpeed = 4.0f;
  float normalMoveSpeed = 10.0f;
  float slowMoveFactor = 0.25f;
  float fastMoveFactor = 3.0f;
  float rotationX = 0.0f;
  float rotationY = 0.0f;
};

}  // namespace game
