/*
 * Gives passengers a place on the stand by claiming slots. Both ways in record the passenger and
 * claim the first free slot: one sets the passenger down there, the other hands it the slot as the
 * target of a walk. Slots are freed all together, not one by one.
 */
#include "game/stops/BusStand.h"

#include <utility>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/stops/CharachterController.h"

namespace game {

BusStand::BusStand(const BusStand& other) = default;

void BusStand::SetPassengerLocationOnBusStand(CharachterController& passenger) {
  _charachters.emplace_back(passenger);
  const engine::Transform& slot = TakeSlot().GetTransform();
  passenger.GetTransform().SetPositionAndRotation(slot.Position(),
                                                  engine::LookRotation(slot.Forward()));
  passenger.IsActive(true);
}

void BusStand::AddPassengerToBusStand(CharachterController& passenger) {
  _charachters.emplace_back(passenger);
  // Status and target must be set before the move: MoveCharachter returns at once unless the
  // status is Waiting, and the walk turns to its target as it starts.
  passenger.Status(CharacterStatus::Waiting);
  passenger.TargetPos(&TakeSlot());
  passenger.IsActive(true);
  passenger.MoveCharachter();
}

void BusStand::ResetTransformActiveStatus(bool active) {
  for (const auto& slot : _pessengerSlot) {
    if (slot) slot->SetActive(active);
  }
}

void BusStand::StandCollider(std::vector<engine::Ref<engine::BoxCollider>> colliders) {
  _boxCollider = std::move(colliders);
}

void BusStand::SetPessengerSlotsTransform(engine::SceneObject* slotsParent) {
  _pessengerSlotsTransform = slotsParent;
}

void BusStand::OnFirstFrame() {
  for (engine::BoxCollider* box : Object().GetComponents<engine::BoxCollider>()) {
    _boxCollider.emplace_back(box);
  }
  if (engine::SceneObject* slots = _pessengerSlotsTransform.Get()) {
    for (std::size_t i = 0; i < slots->ChildCount(); ++i) {
      engine::SceneObject& slot = slots->Child(i);
      _pessengerSlot.emplace_back(slot);
      // Switched off so that each slot starts free, whatever its authored state.
      slot.SetActive(false);
    }
  }
}

engine::SceneObject& BusStand::TakeSlot() {
  if (engine::SceneObject* slots = _pessengerSlotsTransform.Get()) {
    for (std::size_t i = 0; i < slots->ChildCount(); ++i) {
      engine::SceneObject& slot = slots->Child(i);
      if (slot.ActiveSelf()) continue;
      // Claimed before it is returned, so two passengers do not share a slot. With slots taken,
      // free, free, this call gives the second and the next call the third.
      slot.SetActive(true);
      return slot;
    }
  }
  // Every slot taken, or none authored: extra passengers stand at the stand itself.
  return Object();
}

}  // namespace game
