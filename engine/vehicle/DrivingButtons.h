#pragma once
// The on-screen driving controls: left and right arrows, accelerator, brake, handbrake,
// the gear lever and the steering wheel. This is their state; DrivingButtonWidget and
// SteeringWheelWidget feed it from touches, DrivingPanel builds the widgets, VehicleInput
// reads it. Scene code (the director, the autoplay driver) may press them too.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class DrivingControl : std::int32_t {
  Left = 0,
  Right = 1,
  Accelerator = 2,
  Brake = 3,
  Handbrake = 4,
  GearForward = 5,
  GearNeutral = 6,
  GearReverse = 7,
};

class DrivingButtons : public Component {
 public:
  static constexpr float kMaxWheelDegrees = 270.0f;
  static constexpr float kWheelReturnDegreesPerSecond = 540.0f;
  // The arrows ease in and out as the keyboard's axis does.
  static constexpr float kArrowRate = 3.0f;

  // Holds or lets go of a pedal or an arrow; a gear control moves the lever when held.
  void Hold(DrivingControl control, bool held);
  bool Held(DrivingControl control) const;

  // 1 forward, 0 neutral, -1 reverse.
  int GearLever() const { return gearLever_; }
  void GearLever(int position);
  // Puts the lever back to 0, as the director does when the bus stands at a platform.
  void ResetGearLever() { gearLever_ = 0; }

  // -1..1 from the arrows.
  float ArrowSteer() const { return arrowSteer_; }

  // The wheel turns as a pointer drags round its centre (screen pixels); clockwise steers
  // right. Let go, it turns back to the middle.
  void BeginWheelDrag(Vec2 centre, Vec2 pointer);
  void DragWheel(Vec2 pointer);
  void EndWheelDrag();
  bool WheelHeld() const { return wheelHeld_; }
  // Degrees, positive clockwise, within +-kMaxWheelDegrees.
  float WheelAngle() const { return wheelAngle_; }
  void WheelAngle(float degrees);
  float WheelSteer() const { return wheelAngle_ / kMaxWheelDegrees; }

  // Lets go of everything (the panel was hidden).
  void ReleaseAll();

  void OnUpdate() override;
  void OnDisable() override { ReleaseAll(); }

 private:
  std::array<bool, 5> held_{};
  int gearLever_ = 1;
  float arrowSteer_ = 0.0f;
  bool wheelHeld_ = false;
  Vec2 wheelCentre_{0.0f};
  float pointerBearing_ = 0.0f;  // degrees, of the pointer round the centre
  float wheelAngle_ = 0.0f;
};

}  // namespace engine
