#pragma once
// The bus's fuel level on a fill gauge, with a low-fuel warning. Scene controls call its
// operations; nothing here touches the vehicle's physics.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace game {

class Petrol_Manager : public engine::Component {
 public:
  static constexpr int kUsePerCall = 2;
  static constexpr int kLowFuel = 2500;
  static constexpr int kRefuelLevel = 100000;

  void fuel_used();
  void Refueled();
  void alert_fuel();
  void alert_fuel_off();
  void accel_off();

  void OnFirstFrame() override;

  // Wired by the scene builder.
  engine::Ref<engine::Image> FillImage;
  int fuel = 0;
  engine::Ref<engine::SceneObject> low_fuel_alert;
  // The accelerator pedal (a driving control, so any selectable).
  engine::Ref<engine::Selectable> accel;
  int _maxFuel = kRefuelLevel;
};

}  // namespace game
