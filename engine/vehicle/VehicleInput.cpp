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

float VehicleInput::Steering(const DrivingButtons* buttons, float keys) const {
  const Input& input = Input::Current();
  float steer = keys;
  switch (VehicleSettings::Scheme()) {
    case ControlScheme::Tilt: {
      const float tilt = input.Acceleration().x;
      const float beyond =
          std::max(0.0f, std::fabs(tilt) - kTiltDeadZone) / (kFullTilt - kTiltDeadZone);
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

void VehicleInput::FollowGear(int gear) {
  // Presses counted towards one way of travel mean nothing for the other. Neutral counts as
  // forward, so the lever going to N at a stop keeps a held brake a brake.
  if ((gear < 0) != (lastGear_ < 0)) shift_.Reset();
  lastGear_ = gear;
}

int VehicleInput::ShiftForPedals(int gear, float forwardPedal, float backPedal, float speedKmh,
                                 float seconds) {
  const bool reverse = gear < 0;
  const float along = reverse ? backPedal : forwardPedal;
  const float against = reverse ? forwardPedal : backPedal;
  const bool standing = (reverse ? -speedKmh : speedKmh) < kStandingKmh;
  if (shift_.Update(against > 0.0f && along <= 0.0f, standing, seconds)) return reverse ? 1 : -1;
  if (gear == 0 && forwardPedal > 0.0f) return 1;
  return gear;
}

void VehicleInput::OnUpdate() {
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  const Input& input = Input::Current();
  DrivingButtons* buttons = buttons_.Get();
  const float seconds = GetEngine().GetTime().DeltaTime();

  // The lever, moved on screen (or reset by the director), sets the gear.
  if (buttons != nullptr && buttons->GearLever() != lastLever_) vehicle->Gear(buttons->GearLever());
  int gear = vehicle->Gear();
  FollowGear(gear);  // the lever or scene code may have moved it

  // Pedals as they are held (what brakes) and as the keys ease in (what drives).
  const float vertical = input.GetAxisRaw("Vertical");
  const float forwardTrigger = input.GetGamepadAxis(GamepadAxis::RightTrigger);
  const float backTrigger = input.GetGamepadAxis(GamepadAxis::LeftTrigger);
  const float forwardPedal = std::max(std::max(vertical, 0.0f), forwardTrigger);
  const float backPedal = std::max(std::max(-vertical, 0.0f), backTrigger);
  const float forwardKeys = forwardKeys_.Update(std::max(vertical, 0.0f), seconds);
  const float backKeys = backKeys_.Update(std::max(-vertical, 0.0f), seconds);
  const float forwardDrive = std::max(forwardKeys, forwardTrigger);
  const float backDrive = std::max(backKeys, backTrigger);

  gear = ShiftForPedals(gear, forwardPedal, backPedal, vehicle->ForwardSpeed(), seconds);
  float throttle = gear >= 0 ? forwardDrive : backDrive;
  float brake = gear >= 0 ? backPedal : forwardPedal;

  if (buttons != nullptr) {
    if (buttons->Held(DrivingControl::Accelerator)) {
      if (gear == 0) gear = 1;
      throttle = 1.0f;
    }
    if (buttons->Held(DrivingControl::Brake)) brake = 1.0f;
  }

  FollowGear(gear);
  vehicle->Gear(gear);
  if (buttons != nullptr) buttons->GearLever(gear);
  lastLever_ = gear;
  vehicle->ThrottleInput(throttle);
  vehicle->BrakeInput(brake);
  const float steerKeys = steerKeys_.Update(input.GetAxisRaw("Horizontal"), seconds);
  vehicle->SteerInput(Steering(buttons, steerKeys));
  const bool handbrake = input.GetKey(KeyCode::Space) || input.GetGamepadButton(GamepadButton::B) ||
                         (buttons != nullptr && buttons->Held(DrivingControl::Handbrake));
  vehicle->HandbrakeInput(handbrake ? 1.0f : 0.0f);
}

}  // namespace engine
