/*
 * Keeps the passengers aboard on a stack and hands out components found on the bus object. A
 * boarding passenger comes in from its own routine, is cleared of its stop data, parked and
 * hidden, then pushed. The doors turn only on request, to the side stored beforehand.
 */
#include "game/stops/BusManager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/vehicle/VehicleController.h"
#include "game/navigation/PlayerTransform.h"
#include "game/stops/BusDoor.h"
#include "game/stops/CharachterController.h"

namespace game {

namespace {
constexpr float kDoorsRightYaw = 0.0f;
constexpr float kDoorsLeftYaw = 180.0f;
}  // namespace

BusManager::BusManager(const BusManager& other) = default;

PlayerTransform* BusManager::PlayerTarget() const { return _playerTarget.Get(); }

void BusManager::FindPlayerTarget() { _playerTarget = GetComponent<PlayerTransform>(); }

engine::VehicleController* BusManager::PlayerVehical() {
  if (!_player_vehical) _player_vehical = GetComponent<engine::VehicleController>();
  return _player_vehical.Get();
}

void BusManager::SetPassengerDropTransform(engine::SceneObject* passengerPoint) {
  _passengerParentTransform = passengerPoint;
}

void BusManager::AddPassengerToBus(CharachterController& passenger) {
  // Comes first because it sets the status to InBus, and a passenger with that status no longer
  // boards on touching a door.
  passenger.ClearPrevStopDataFromBus();
  if (const engine::SceneObject* point = _passengerParentTransform.Get()) {
    passenger.GetTransform().Position(point->GetTransform().Position());
  } else {
    engine::LogWarning("Bus {} has no passenger point; passenger {} stays where it boarded",
                       Object().Name(), passenger.Object().Name());
  }
  passenger.IsActive(false);
  _passengerInBus.emplace(passenger);
}

void BusManager::SetDirectionOfDoors() {
  engine::SceneObject* doors = BusDoorParent.Get();
  if (doors == nullptr) return;
  float yaw = 0.0f;
  switch (_PlateFormOnDirection) {
    case game::PlateFormOnDirection::Right:
      yaw = kDoorsRightYaw;
      break;
    case game::PlateFormOnDirection::Left:
      yaw = kDoorsLeftYaw;
      break;
    case game::PlateFormOnDirection::None:
      return;
  }
  engine::Transform& assembly = doors->GetTransform();
  // Only the yaw is replaced, so the assembly keeps its pitch and roll: with side Left, angles of
  // (0, 0, 0) become (0, 180, 0). With side None or no assembly the method has already returned,
  // and the doors stay as they last stood.
  engine::Vec3 angles = assembly.LocalEulerAngles();
  angles.y = yaw;
  assembly.LocalEulerAngles(angles);
}

void BusManager::OnEnable() {
  _passengerInBus = PassengerStack();
  if (!_player_vehical) _player_vehical = GetComponent<engine::VehicleController>();
}

void BusManager::OnFirstFrame() {
  _passengerInBus = PassengerStack();
  _player_vehical = GetComponent<engine::VehicleController>();
  FindPlayerTarget();
}

}  // namespace game
