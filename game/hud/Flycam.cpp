/*
 * Steers its own transform from the current input each frame: first the look angles, then movement
 * along the axes just turned. Angles and moves are scaled by the frame time.
 */
#include "game/hud/Flycam.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"

namespace game {

void Flycam::OnFirstFrame() { engine::Input::Current().CursorLocked(true); }

void Flycam::OnUpdate() {
  engine::Input& input = engine::Input::Current();
  const float dt = GetEngine().GetTime().DeltaTime();
  engine::Transform& transform = GetTransform();

  rotationX += input.GetAxis("Mouse X") * cameraSensitivity * dt;
  rotationY += input.GetAxis("Mouse Y") * cameraSensitivity * dt;
  // Stops the view at straight up and straight down, so it cannot tip over backwards.
  rotationY = std::clamp(rotationY, -90.0f, 90.0f);
  const engine::Vec3 left = -engine::kRight;
  // The pitch is applied first and the yaw about the upright axis after it, which keeps the
  // horizon level.
  transform.LocalRotation(glm::angleAxis(glm::radians(rotationX), engine::kUp) *
                          glm::angleAxis(glm::radians(rotationY), left));

  float factor = 1.0f;
  // Shift is tested first and wins over Control. The default speed of 10 becomes 30 with Shift and
  // 2.5 with Control.
  if (input.GetKey(engine::KeyCode::LeftShift) || input.GetKey(engine::KeyCode::RightShift)) {
    factor = fastMoveFactor;
  } else if (input.GetKey(engine::KeyCode::LeftControl) ||
             input.GetKey(engine::KeyCode::RightControl)) {
    factor = slowMoveFactor;
  }
  const float move = normalMoveSpeed * factor * dt;
  transform.Position(transform.Position() + transform.Forward() * move * input.GetAxis("Vertical"));
  transform.Position(transform.Position() + transform.Right() * move * input.GetAxis("Horizontal"));

  // Climbing follows the camera's own up axis and ignores the speed factor.
  if (input.GetKey(engine::KeyCode::Q))
    transform.Position(transform.Position() + transform.Up() * climbSpeed * dt);
  if (input.GetKey(engine::KeyCode::E))
    transform.Position(transform.Position() - transform.Up() * climbSpeed * dt);

  if (input.GetKeyDown(engine::KeyCode::End)) input.CursorLocked(!input.CursorLocked());
}

}  // namespace game
