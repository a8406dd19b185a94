#pragma once
// The passenger cabin of a bus, on the bus's root object beside its vehicle controller and
// route tracker. It holds the passengers aboard (last in, first out), owns the door volumes
// passengers board through, turns the door assembly to the side facing the platform being
// served, and gives the director the bus's controller and route tracker. The door assembly
// is authored with its doors on the right flank at local yaw 0; at 180 they face left.

#include <stack>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stops/PlateFormOnDirection.h"
#include "game/stops/VehicalStatus.h"

namespace engine {
class SceneObject;
class VehicleController;
}  // namespace engine

namespace game {

class BusDoor;
class CharachterController;
class PlayerTransform;

class BusManager : public engine::Component {
 public:
  using PassengerStack =
      std::stack<engine::Ref<CharachterController>, std::vector<engine::Ref<CharachterController>>>;

  BusManager() = default;
  BusManager(const BusManager& other);

  game::VehicalStatus VehicalStatus() const { return _vehicalStatus; }
  void VehicalStatus(game::VehicalStatus status) { _vehicalStatus = status; }
  game::PlateFormOnDirection PlateFormOnDirection() const { return _PlateFormOnDirection; }
  void PlateFormOnDirection(game::PlateFormOnDirection side) { _PlateFormOnDirection = side; }

  PassengerStack& PassengerInBus() { return _passengerInBus; }
  const PassengerStack& PassengerInBus() const { return _passengerInBus; }
  const std::vector<engine::Ref<game::BusDoor>>& BusDoor() const { return _busDoors; }
  engine::SceneObject* PassengerDropTransform() const { return _passengerParentTransform.Get(); }
  // The route tracker on the bus object, found on the first frame.
  game::PlayerTransform* PlayerTarget() const;
  // The bus's vehicle controller, looked up on the bus object when not yet known.
  engine::VehicleController* PlayerVehical();

  // Authored wiring, set by whoever builds the bus.
  void SetBusDoors(std::vector<engine::Ref<game::BusDoor>> doors) { _busDoors = std::move(doors); }
  void SetPassengerDropTransform(engine::SceneObject* passengerPoint);

  // A passenger boards: it is parked, hidden, at the passenger point and pushed on the stack.
  void AddPassengerToBus(CharachterController& passenger);
  // Turns the door assembly to PlateFormOnDirection (Right: yaw 0, Left: yaw 180).
  void SetDirectionOfDoors();

  void OnEnable() override;
  void OnFirstFrame() override;

  // Authored: the assembly that holds the door volumes; may be absent.
  engine::Ref<engine::SceneObject> BusDoorParent;

 private:
  void FindPlayerTarget();

  game::VehicalStatus _vehicalStatus = game::VehicalStatus::None;
  PassengerStack _passengerInBus;
  std::vector<engine::Ref<game::BusDoor>> _busDoors;
  engine::Ref<engine::SceneObject> _passengerParentTransform;
  engine::Ref<PlayerTransform> _playerTarget;
  engine::Ref<engine::VehicleController> _player_vehical;
  game::PlateFormOnDirection _PlateFormOnDirection = game::PlateFormOnDirection::None;
};

}  // namespace game
