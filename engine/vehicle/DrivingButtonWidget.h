#pragma once
// One on-screen driving control: held while a finger presses it (an arrow, a pedal, the
// handbrake) or, for the gear lever's positions, moving the lever when pressed.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/DrivingButtons.h"

namespace engine {

class DrivingButtonWidget : public Selectable {
 public:
  DrivingButtonWidget() = default;
  DrivingButtonWidget(DrivingButtons& buttons, DrivingControl control)
      : buttons_(buttons), control_(control) {}

  DrivingControl Control() const { return control_; }

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  Ref<DrivingButtons> buttons_;
  DrivingControl control_ = DrivingControl::Accelerator;
};

// The on-screen steering wheel: a drag round its centre turns it.
class SteeringWheelWidget : public Component, public PointerHandler {
 public:
  SteeringWheelWidget() = default;
  explicit SteeringWheelWidget(DrivingButtons& buttons) : buttons_(buttons) {}

  bool TakesDrag() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  Ref<DrivingButtons> buttons_;
};

}  // namespace engine
