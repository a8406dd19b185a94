/*
 * Passes the bay volume's trigger events on to one listener. OnCreate takes that listener from the
 * parent platform, so the parent has to be set first; changing it afterwards leaves the listener
 * as it was.
 */
#include "game/stops/VehcialPlateFormTrigger.h"

#include "game/stops/BusPlateForm.h"

namespace game {

VehcialPlateFormTrigger::VehcialPlateFormTrigger(const VehcialPlateFormTrigger& other) = default;

void VehcialPlateFormTrigger::SetParentPlateForm(BusPlateForm* plateForm) {
  _parentPlateForm = plateForm;
}

// Overwrites a listener set before creation, so a replacement has to be set later.
void VehcialPlateFormTrigger::OnCreate() { _plateformTriggerCallback = _parentPlateForm.Get(); }

void VehcialPlateFormTrigger::OnTriggerEnter(engine::Collider& other) {
  if (PlateFormTrigger* listener = _plateformTriggerCallback.Get()) {
    listener->OnPlateformTriggerEnter(other);
  }
}

void VehcialPlateFormTrigger::OnTriggerStay(engine::Collider& other) {
  if (PlateFormTrigger* listener = _plateformTriggerCallback.Get()) {
    listener->OnPlateformTriggerStay(other);
  }
}

void VehcialPlateFormTrigger::OnTriggerExit(engine::Collider& other) {
  if (PlateFormTrigger* listener = _plateformTriggerCallback.Get()) {
    listener->OnPlateformTriggerExit(other);
  }
}

}  // namespace game
