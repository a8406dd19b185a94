/*
 * Keeps the state of the on-screen driving controls: held buttons, gear lever, steering wheel
 * angle and a smoothed steering value for the arrows. Input calls change the state as they arrive,
 * while OnUpdate moves the arrow steering towards its target and the released wheel back to zero.
 * A wheel drag must start with BeginWheelDrag, since DragWheel is ignored without it.
 */
#include "engine/vehicle/DrivingButtons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Screen y is up, so a clockwise drag lowers the mathematical bearing.
float Bearing(Vec2 centre, Vec2 pointer) {
  const Vec2 d = pointer - centre;
  return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

// Takes the short way round: a bearing going from 170 to -170 differs by -340, which becomes 20.
float Wrap180(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

float Toward(float value, float target, float step) {
  return value + std::clamp(target - value, -step, step);
}

}  // namespace

void DrivingButtons::Hold(DrivingControl control, bool held) {
  const auto index = static_cast<std::size_t>(control);
  if (index < held_.size()) {
    held_[index] = held;
    return;
  }
  // Lever positions act on the press alone, so lifting the finger leaves the gear where it is.
  if (!held) return;
  if (control == DrivingControl::GearForward) gearLever_ = 1;
  if (control == DrivingControl::GearNeutral) gearLever_ = 0;
  if (control == DrivingControl::GearReverse) gearLever_ = -1;
}

bool DrivingButtons::Held(DrivingControl control) const {
  const auto index = static_cast<std::size_t>(control);
  return index < held_.size() && held_[index];
}

void DrivingButtons::GearLever(int position) { gearLever_ = std::clamp(position, -1, 1); }

void DrivingButtons::BeginWheelDrag(Vec2 centre, Vec2 pointer) {
  wheelHeld_ = true;
  wheelCentre_ = centre;
  pointerBearing_ = Bearing(centre, pointer);
}

void DrivingButtons::DragWheel(Vec2 pointer) {
  if (!wheelHeld_) return;
  const float bearing = Bearing(wheelCentre_, pointer);
  // Adds the change since the last event, so the wheel does not jump to the finger; a bearing
  // falling from 90 to 80 adds 10 degrees.
  WheelAngle(wheelAngle_ - Wrap180(bearing - pointerBearing_));
  pointerBearing_ = bearing;
}

void DrivingButtons::EndWheelDrag() { wheelHeld_ = false; }

void DrivingButtons::WheelAngle(float degrees) {
  wheelAngle_ = std::clamp(degrees, -kMaxWheelDegrees, kMaxWheelDegrees);
}

// Leaves the gear lever and the current angles alone; the next updates ease the steering back.
void DrivingButtons::ReleaseAll() {
  held_.fill(false);
  wheelHeld_ = false;
}

void DrivingButtons::OnUpdate() {
  // Unscaled time, so the controls move at the same pace when game time is slowed.
  const float dt = GetEngine().GetTime().UnscaledDeltaTime();
  const float target =
      (Held(DrivingControl::Right) ? 1.0f : 0.0f) - (Held(DrivingControl::Left) ? 1.0f : 0.0f);
  // Reversing snaps through the middle, as the keyboard's axis does.
  if (target != 0.0f && arrowSteer_ * target < 0.0f) arrowSteer_ = 0.0f;
  arrowSteer_ = Toward(arrowSteer_, target, kArrowRate * dt);
  if (!wheelHeld_) wheelAngle_ = Toward(wheelAngle_, 0.0f, kWheelReturnDegreesPerSecond * dt);
}

}  // namespace engine
