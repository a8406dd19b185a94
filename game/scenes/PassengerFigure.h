#pragma once
// Swings a passenger figure's arms and legs while its animation controller's "walk" bool is
// set, and stands it still otherwise; the figure's limbs are under the child `model`.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class PassengerFigure : public engine::Component {
 public:
  // Full strides a second at a walking pace of 1.35 m/s; faster walkers stride faster.
  static constexpr float kStridesPerMetre = 0.62f;

  engine::Ref<engine::SceneObject> model;
  float moveSpeed = 1.35f;

  void OnUpdate() override;

 private:
  float phase_ = 0.0f;
  bool walking_ = false;
};

}  // namespace game
