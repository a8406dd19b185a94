/*
 * Relays the kerb volume's trigger events to a single listener. The parent platform is read once,
 * in OnCreate, so it must be set by then; a later SetParentPlateForm does not redirect the events.
 */
#include "game/stops/VehicalDirectionSenser.h"

#include "game/stops/BusPlateForm.h"

namespace game {

VehicalDirectionSenser::VehicalDirectionSenser(const VehicalDirectionSenser& other) = default;

void VehicalDirectionSenser::SetParentPlateForm(BusPlateForm* plateForm) {
  _parentPlateForm = plateForm;
}

void VehicalDirectionSenser::OnCreate() { _direcitonTriggerCallback = _parentPlateForm.Get(); }

// With no listener, or one that is gone, the event is dropped.
void VehicalDirectionSenser::OnTriggerEnter(engine::Collider& other) {
  if (VehicalDirectionTrigger* listener = _direcitonTriggerCallback.Get()) {
    listener->OnDirectionTriggerEnter(other);
  }
}

void VehicalDirectionSenser::OnTriggerStay(engine::Collider& other) {
  if (VehicalDirectionTrigger* listener = _direcitonTriggerCallback.Get()) {
    listener->OnDirectionTriggerStay(other);
  }
}

void VehicalDirectionSenser::OnTriggerExit(engine::Collider& other) {
  if (VehicalDirectionTrigger* listener = _direcitonTriggerCallback.Get()) {
    listener->OnDirectionTriggerExit(other);
  }
}

}  // namespace game
