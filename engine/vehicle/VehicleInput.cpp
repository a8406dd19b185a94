#include "engine/vehicle/VehicleInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

namespace {

// The strongest of two steering sources wins, so that one idle device never mutes another.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

VehicleController* VehicleInput::Vehicle() const {
  if (VehicleController* vehicle = vehicle_.Get()) return vehicle;
  return GetComponent<VehicleController>();
}

void VehicleInput::Buttons(DrivingButtons* buttons) {
  buttons_ = buttons;
  if (buttons != nullptr) lastLever_ = buttons->GearLever();
}

float VehicleInput::Steering(const DrivingButtons* buttons) const {
  const Input& input = Input::Current();
  float steer = input.GetAxis("Horizontal");
  switch (VehicleSettings::Scheme()) {
    case ControlScheme::Tilt: {
      const float tilt = input.Acceleration().x;
      const float beyond = std::max(0.0f, std::fabs(tilt) - kTiltDeadZone) / (kFullTilt - kTiltDeadZone);
      steer = Stronger(steer, std::copysign(std::min(beyond, 1.0f), tilt));
      break;
    }
    case ControlScheme::SteeringWheel:
      if (buttons != nullptr) steer = Stronger(steer, buttons->WheelSteer());
      break;
    case ControlScheme::Arrows:
      if (buttons != nullptr) steer = Stronger(steer, buttons->ArrowSteer());
      break;
  }
  return std::clamp(steer, -1.0f, 1.0f);
}

void VehicleInput::OnUpdate() {
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  const Input& input = Input::Current();
  DrivingButtons* buttons = buttons_.Get();

  // The lever, moved on screen (or reset by the director), sets the gear.
  if (buttons != nullptr && buttons->GearLever() != lastLever_) vehicle->Gear(buttons->GearLever());

  const float vertical = input.GetAxis("Vertical");
  const float forwardPedal = std::max(std::max(vertical, 0.0f), input.GetGamepadAxis(GamepadAxis::RightTrigger));
  const float backPedal = std::max(std::max(-vertical, 0.0f), input.GetGamepadAxis(GamepadAxis::LeftTrigger));
  const float speed = vehicle->ForwardSpeed();
  int gear = vehicle->Gear();
  float throttle = 0.0f;
  float brake = 0.0f;
  const bool backAtRest = gear >= 0 && backPedal > 0.0f && forwardPedal <= 0.0f && speed < kStandingKmh;
  standingBack_ = backAtRest ? standingBack_ + GetEngine().GetTime().DeltaTime() : 0.0f;
  if (gear >= 0) {
    if (forwardPedal > 0.0f) gear = 1;
    if (backAtRest && standingBack_ >= kReverseDelay) gear = -1;
  } else if (forwardPedal > 0.0f && speed > -kStandingKmh) {
    gear = 1;
  }
  if (gear >= 0) {
    throttle = forwardPedal;
    brake = backPedal;
  } else {
    throttle = backPedal;
    brake = forwardPedal;
  }

  if (buttons != nullptr) {
    if (buttons->Held(DrivingControl::Accelerator)) {
      if (gear == 0) gear = 1;
      throttle = 1.0f;
    }
    if (buttons->Held(DrivingControl::Brake)) brake = 1.0f;
  }

  vehicle->Gear(gear);
  if (buttons != nullptr) buttons->GearLever(gear);
  lastLever_ = gear;
  vehicle->ThrottleInput(throttle);
  vehicle->BrakeInput(brake);
  vehicle->SteerInput(Steering(buttons));
  const bool handbrake = input.GetKey(KeyCode::Space) || input.GetGamepadButton(GamepadButton::B) ||
                         (buttons != nullptr && buttons->Held(DrivingControl::Handbrake));
  vehicle->HandbrakeInput(handbrake ? 1.0f : 0.0f);
}

}  // namespace engine
