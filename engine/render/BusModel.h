#pragma once
// The coach bus built from boxes and cylinders under a root object: the origin at ground
// level in the middle, forward +Z. Doors, wheels and the door assembly are child objects
// of their own, so game code can open doors, turn the assembly to the platform side and
// spin the wheels:
//   Body, Stripe, Windows/..., Lights/..., Bumpers/...
//   Wheels/WheelFrontLeft, WheelFrontRight, WheelRearLeft, WheelRearRight (each with a Tyre)
//   Doors (on the right flank at yaw 0)/FrontDoor/Panel, Doors/RearDoor/Panel

#include <array>

#include "engine/core/SceneObject.h"

namespace engine {

struct BusLook {
  Vec4 body{0.93f, 0.72f, 0.12f, 1.0f};
  Vec4 stripe{0.12f, 0.25f, 0.55f, 1.0f};
};

struct BusParts {
  SceneObject* body = nullptr;
  SceneObject* doors = nullptr;
  SceneObject* frontDoor = nullptr;
  SceneObject* rearDoor = nullptr;
  std::array<SceneObject*, 4> wheels{};
};

class BusModel {
 public:
  static constexpr float kLength = 12.0f;
  static constexpr float kWidth = 2.5f;
  static constexpr float kHeight = 3.3f;
  static constexpr float kWheelRadius = 0.5f;

  static BusParts Build(SceneObject& root, const BusLook& look = {});
  // Slides the door panels open along the flank: 0 shut, 1 fully open.
  static void SetDoorsOpen(SceneObject& root, float openness);
};

}  // namespace engine
