#pragma once
// Drives a VehicleController from the player's devices every frame: the keyboard (arrows or
// WASD, Space for the handbrake), gamepads (left stick, triggers, B for the handbrake), the
// tilt sensor and the on-screen driving buttons, as the global VehicleSettings choose.
//
// Keys, sticks and triggers work as arcade pedals: forward accelerates in drive and brakes
// in reverse; back brakes in drive and backs up in reverse. A pedal against the way of
// travel changes the gear only as PedalShift allows: braking to a stop and holding the
// brake keeps the bus standing. The keys' steering and throttle ease in and out (KeyRamp),
// frame by frame in game time, so they freeze with play; the brake bites at once. The
// on-screen accelerator drives in the lever's gear (from neutral it shifts to forward);
// the on-screen brake only brakes (the lever selects reverse).
// It writes the handbrake every frame, so a handbrake set by scene code lasts until the
// next frame's input.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/KeyRamp.h"
#include "engine/vehicle/PedalShift.h"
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

  // Defaults to the controller on the same object.
  VehicleController* Vehicle() const;
  void Vehicle(VehicleController* vehicle) { vehicle_ = vehicle; }
  DrivingButtons* Buttons() const { return buttons_.Get(); }
  void Buttons(DrivingButtons* buttons);

  void OnUpdate() override;

 private:
  float Steering(const DrivingButtons* buttons, float keys) const;
  void FollowGear(int gear);
  // The gear after this frame's pedals, and which pedal is the throttle.
  int ShiftForPedals(int gear, float forwardPedal, float backPedal, float speedKmh, float seconds);

  Ref<VehicleController> vehicle_;
  Ref<DrivingButtons> buttons_;
  int lastLever_ = 1;
  int lastGear_ = 1;
  PedalShift shift_;
  KeyRamp steerKeys_;
  KeyRamp forwardKeys_;
  KeyRamp backKeys_;
};

}  // namespace engine
