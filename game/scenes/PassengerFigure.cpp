/*
 * Drives the limbs from an advancing walk phase and resets them to the standing pose when walking
 * stops.
 */
#include "game/scenes/PassengerFigure.h"

#include <cmath>
#include <numbers>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PassengerModel.h"

namespace game {

void PassengerFigure::OnUpdate() {
  engine::SceneObject* figure = model.Get();
  const auto* animator = GetComponent<engine::Animator>();
  if (figure == nullptr || animator == nullptr) return;
  const bool walking = animator->GetBool("walk");
  if (walking) {
    // Radians a second: at 1.35 m/s, 2π × 0.62 × 1.35 is about 5.26, or 0.84 of a stride.
    const float step = 2.0f * std::numbers::pi_v<float> * kStridesPerMetre * moveSpeed;
    // Wrapped at a full turn so that the phase stays small and precise.
    phase_ = std::fmod(phase_ + step * GetEngine().GetTime().DeltaTime(),
                       2.0f * std::numbers::pi_v<float>);
    engine::PassengerModel::SetWalkPhase(*figure, phase_);
  } else if (walking_) {
    // Runs only on the first update after walking ends; the next walk then starts from phase 0.
    phase_ = 0.0f;
    engine::PassengerModel::SetPose(*figure, engine::PassengerPose::Standing);
  }
  walking_ = walking;
}

}  // namespace game
