#pragma once
// Drives a VehicleController from the player's devices every frame: the keyboard (arrows or
// WASD, Space for the handbrake), gamepads (left stick, triggers, B for the handbrake), the
// tilt sensor and the on-screen driving buttons, as the global VehicleSettings choose.
//
// Keys, sticks and triggers work as arcade pedals: forward accelerates in drive and brakes
// in reverse; back brakes, and once the bus has stood a moment it selects reverse and
// backs up. The on-screen accelerator drives in the lever's gear (from neutral it shifts
// to forward).
// It writes the handbrake every frame, so a handbrake set by scene code lasts until the
// next frame's input.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

class DrivingButtons;

class VehicleInput : public Component {
 public:
  // Full tilt steering at this sideways tilt, in g.
  static constexpr float kFullTilt = 0.45f;
  static constexpr float kTiltDeadZone = 0.04f;
  // Below this the bus counts as standing for the pedals' change of direction.
  static constexpr float kStandingKmh = 1.0f;
  // Back must be held this long at a standstill to select reverse, so that braking to a
  // stop and holding the brake a moment does not back the bus up.
  static constexpr float kReverseDelay = 0.3f;

  // Defaults to the controller on the same object.
  VehicleController* Vehicle() const;
  void Vehicle(VehicleController* vehicle) { vehicle_ = vehicle; }
  DrivingButtons* Buttons() const { return buttons_.Get(); }
  void Buttons(DrivingButtons* buttons);

  void OnUpdate() override;

 private:
  float Steering(const DrivingButtons* buttons) const;

  Ref<VehicleController> vehicle_;
  Ref<DrivingButtons> buttons_;
  int lastLever_ = 1;
  float standingBack_ = 0.0f;  // seconds back has been held at a standstill
};

}  // namespace engine
