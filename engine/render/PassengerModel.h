#pragma once
// A passenger figure under a root object standing at its feet, facing +Z: torso and head,
// and arms and legs hung from pivots (LeftArm, RightArm, LeftLeg, RightLeg) so that the
// walking figure is the standing one with its limbs swung.

#include <cstdint>

#include "engine/core/SceneObject.h"

namespace engine {

enum class PassengerPose : std::int32_t { Standing = 0, Walking = 1 };

struct PassengerLook {
  Vec4 shirt{0.2f, 0.45f, 0.75f, 1.0f};
  Vec4 trousers{0.2f, 0.2f, 0.25f, 1.0f};
  Vec4 skin{0.87f, 0.68f, 0.55f, 1.0f};
  Vec4 hair{0.2f, 0.13f, 0.08f, 1.0f};
};

class PassengerModel {
 public:
  static constexpr float kHeight = 1.75f;

  static void Build(SceneObject& root, const PassengerLook& look = {},
                    PassengerPose pose = PassengerPose::Standing);
  static void SetPose(SceneObject& root, PassengerPose pose);
  // The walk's swing at a phase in radians: legs and arms swing opposite ways.
  static void SetWalkPhase(SceneObject& root, float phase);
};

}  // namespace engine
