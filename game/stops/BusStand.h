#pragma once
// A platform's bus stand: the waiting area beside the bay, with passenger slots. It puts new
// passengers straight onto free slots, sends passengers who have just left the bus walking
// to one, and owns the stand's box trigger volumes, which stop passengers walking into them.
// A slot is a child of the slots parent; its active flag is its occupancy (active = taken).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace game {

class CharachterController;

class BusStand : public engine::Component {
 public:
  BusStand() = default;
  BusStand(const BusStand& other);

  // Puts a new passenger on a free slot at once (facing the slot's way) and activates it.
  void SetPassengerLocationOnBusStand(CharachterController& passenger);
  // Sends a passenger who has just left the bus walking to a free slot.
  void AddPassengerToBusStand(CharachterController& passenger);
  // Sets the active flag of every collected slot: false frees them all.
  void ResetTransformActiveStatus(bool active);

  // The passengers waiting on this stand or walking to it. Whoever sends one to the bus or
  // destroys one takes it out.
  std::vector<engine::Ref<CharachterController>>& Characters() { return _charachters; }
  const std::vector<engine::Ref<CharachterController>>& Characters() const { return _charachters; }
  // The most waiting passengers the director takes aboard in one pick-up.
  int PassengerCapacity() const { return _stationPassengerCapacity; }
  void PassengerCapacity(int capacity) { _stationPassengerCapacity = capacity; }
  // The stand's box trigger volumes, collected on the first frame.
  const std::vector<engine::Ref<engine::BoxCollider>>& StandCollider() const {
    return _boxCollider;
  }
  void StandCollider(std::vector<engine::Ref<engine::BoxCollider>> colliders);

  // Authored: the parent whose children are the slots, in child order; may be absent.
  engine::SceneObject* PessengerSlotsTransform() const { return _pessengerSlotsTransform.Get(); }
  void SetPessengerSlotsTransform(engine::SceneObject* slotsParent);
  // The slots collected on the first frame.
  const std::vector<engine::Ref<engine::SceneObject>>& PessengerSlot() const {
    return _pessengerSlot;
  }

  void OnFirstFrame() override;

 private:
  // The first free slot, now taken; the stand itself when none is free or there are none.
  engine::SceneObject& TakeSlot();

  std::vector<engine::Ref<CharachterController>> _charachters;
  engine::Ref<engine::SceneObject> _pessengerSlotsTransform;
  std::vector<engine::Ref<engine::SceneObject>> _pessengerSlot;
  int _stationPassengerCapacity = 0;
  std::vector<engine::Ref<engine::BoxCollider>> _boxCollider;
};

}  // namespace game
