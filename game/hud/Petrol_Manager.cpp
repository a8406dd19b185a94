/*
 * Counts fuel down call by call and mirrors it on the gauge and the low-fuel warning. The
 * warning's helpers check its current state first, so calling them on every use switches it only
 * on a change.
 */
#include "game/hud/Petrol_Manager.h"

#include "engine/core/SceneObject.h"

namespace game {

void Petrol_Manager::OnFirstFrame() {
  alert_fuel();
  alert_fuel_off();
  fuel = _maxFuel;
}

void Petrol_Manager::fuel_used() {
  fuel -= kUsePerCall;
  // The casts prevent integer division: 99998 of 100000 fills 0.99998, where integers would give
  // 0.
  if (auto* gauge = FillImage.Get())
    gauge->FillAmount(static_cast<float>(fuel) / static_cast<float>(_maxFuel));
  if (fuel <= kLowFuel) {
    alert_fuel();
  } else {
    alert_fuel_off();
  }
}

void Petrol_Manager::Refueled() {
  fuel = kRefuelLevel;
  if (auto* gauge = FillImage.Get()) gauge->FillAmount(1.0f);
  alert_fuel_off();
}

void Petrol_Manager::alert_fuel() {
  if (auto* alert = low_fuel_alert.Get(); alert != nullptr && !alert->ActiveSelf())
    alert->SetActive(true);
}

void Petrol_Manager::alert_fuel_off() {
  if (auto* alert = low_fuel_alert.Get(); alert != nullptr && alert->ActiveSelf())
    alert->SetActive(false);
}

void Petrol_Manager::accel_off() {
  if (auto* button = accel.Get(); button != nullptr && button->Interactable())
    button->Interactable(false);
}

}  // namespace game
