/*
 * Each late update finds the shift that centres the player, eases the camera along it and turns
 * the arrow. The spring's velocity is kept between frames.
 */
#include "game/navigation/Minimap.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

// Critically damped spring towards `goal`: the camera settles without overshooting.
engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity,
                        float smoothTime, float seconds) {
  const float omega = 2.0f / smoothTime;
  const float x = omega * seconds;
  // Approximates exp(-x), the spring's decay over this step: a smoothing time of 0.15 and a 0.02 s
  // frame give x = 0.267 and k = 0.766.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 d = current - goal;
  const engine::Vec3 t = (velocity + omega * d) * seconds;
  velocity = (velocity - omega * t) * k;
  engine::Vec3 next = goal + (d + t) * k;
  // A positive product means the step went past the goal, so it stops there.
  if (glm::dot(goal - current, next - goal) > 0.0f) {
    next = goal;
    velocity = engine::Vec3(0.0f);
  }
  return next;
}

}  // namespace

void Minimap::OnLateUpdate() {
  const engine::SceneObject* followed = player.Get();
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (followed == nullptr || camera == nullptr) return;
  engine::Transform& transform = GetTransform();
  const engine::Vec3 p = followed->GetTransform().Position();
  // Taking the view's centre at the player's own depth keeps the shift parallel to the view plane.
  const float depth = camera->WorldToViewportPoint(p).z;
  const engine::Vec3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, depth});
  const engine::Vec3 goal = transform.Position() + p - centre;
  // A zero smoothing time would divide by zero: it means no smoothing at all.
  const float seconds = GetEngine().GetTime().DeltaTime();
  if (dampTime > 0.0f && seconds > 0.0f) {
    transform.Position(SmoothDamp(transform.Position(), goal, velocity, dampTime, seconds));
  } else {
    transform.Position(goal);
    velocity = engine::Vec3(0.0f);
  }
  if (engine::SceneObject* heading = arrow.Get()) {
    const float yaw = followed->GetTransform().EulerAngles().y;
    // A yaw of 90 becomes 270 about z, a quarter turn the other way.
    heading->GetTransform().LocalRotation(engine::EulerRotation({0.0f, 0.0f, 360.0f - yaw}));
  }
}

}  // namespace game
