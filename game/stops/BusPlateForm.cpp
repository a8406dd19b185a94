/*
 * Turns sensor reports into calls on one callback. The direction sensor keeps the facing side up
 * to date, and the bay sensor passes the bus's presence on only while that side is known.
 * Separately, a selected platform collects road nodes from its sphere until one repeats, then
 * reports the nearest and switches the sphere off. The sphere also starts off and is not switched
 * on here, so whoever selects the platform has to enable it.
 */
#include "game/stops/BusPlateForm.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/navigation/GraphNode.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusStand.h"
#include "game/stops/VehicalDirectionOnPlateform.h"

namespace game {

BusPlateForm::BusPlateForm(const BusPlateForm& other) = default;

// The flag also gates OnPathNodeTriggered, which drops node reports while it is false. The
// detection sphere itself is not touched.
void BusPlateForm::IsLocationSelectedForTarget(bool selected) {
  _isLocationSelectedForTarget = selected;
  SetVehicalIndecatorState(selected);
}

void BusPlateForm::SetVehicalIndecatorState(bool isActive) {
  if (engine::SceneObject* indicator = _vehicalStopIndecator.Get()) indicator->SetActive(isActive);
}

void BusPlateForm::BusManager(game::BusManager* busManager) { _busManager = busManager; }

void BusPlateForm::SetVehicalStopIndecator(engine::SceneObject* indicator) {
  _vehicalStopIndecator = indicator;
}

void BusPlateForm::SetBusStand(game::BusStand* busStand) { _busStand = busStand; }

void BusPlateForm::SetBusStandPathCollider(game::BusStandPathCollider* pathCollider) {
  _busStandPathCollider = pathCollider;
}

// Searches by name and appends at the end, which keeps the order of first storing. For a node
// named A the first call stores it and returns false, and the next finds it alive and returns
// true.
bool BusPlateForm::SetStates(game::GraphNode& node) {
  const std::string& name = node.Object().Name();
  for (auto& [key, stored] : _collidingStates) {
    if (key != name) continue;
    if (stored) return true;
    // The node once stored here is gone: the name takes the new one, in the same place.
    stored = &node;
    return false;
  }
  _collidingStates.emplace_back(name, &node);
  return false;
}

void BusPlateForm::OnPathNodeTriggered(game::GraphNode* graphNode) {
  if (!_isLocationSelectedForTarget || graphNode == nullptr) return;
  // The first report of a node only stores it; the nearest is chosen once the sphere
  // reports a node it already knows, that is, when every node inside has been stored.
  if (!SetStates(*graphNode)) return;

  const engine::Vec3 here = GetTransform().Position();
  // The first live node is taken whatever its distance, so the starting 0 is never compared. The
  // strict test keeps the earlier entry on a tie: distances 12, 7 and 7 pick the second.
  game::GraphNode* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const auto& [name, stored] : _collidingStates) {
    game::GraphNode* node = stored.Get();
    if (node == nullptr) continue;
    const float distance = engine::Distance(node->GetTransform().Position(), here);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = node;
      nearestDistance = distance;
    }
  }
  if (nearest == nullptr) return;

  PlateFormCallback* callback = plateFormCallback.Get();
  if (callback == nullptr) {
    // The director installs itself before it selects a platform; until it has, the sphere
    // stays on and the platform reports as soon as someone listens.
    if (!_missingCallbackLogged) {
      engine::LogError(
          "Platform {} is selected for target but has no callback to report its "
          "nearest road node to",
          Object().Name());
      _missingCallbackLogged = true;
    }
    return;
  }
  // Lets the error be logged once more if the callback is lost later.
  _missingCallbackLogged = false;
  callback->OnStationSelectForTarget(*nearest);
  // One answer is enough: left on, the sphere would go on reporting known nodes, and each report
  // would call the callback again.
  if (game::BusStandPathCollider* pathCollider = _busStandPathCollider.Get()) {
    if (engine::SphereCollider* sphere = pathCollider->StandPathCollider()) sphere->Enabled(false);
  }
}

void BusPlateForm::OnPlateformTriggerEnter(engine::Collider& /*other*/) {}

void BusPlateForm::OnPlateformTriggerStay(engine::Collider& other) {
  // The manager is looked for on the touching collider's own object, so a collider on a child of
  // the bus does not count as the bus.
  if (other.Object().GetComponent<game::BusManager>() == nullptr) return;
  if (_vehicalDirectionSide == game::PlateFormOnDirection::None) return;
  if (PlateFormCallback* callback = plateFormCallback.Get()) callback->OnBusArrived(*this);
}

void BusPlateForm::OnPlateformTriggerExit(engine::Collider& other) {
  // Unlike arrival, leaving needs no known side: the direction marker may be out of its sensor
  // before the bus is out of the bay, and the callback must still hear of it.
  if (other.Object().GetComponent<game::BusManager>() == nullptr) return;
  if (PlateFormCallback* callback = plateFormCallback.Get()) callback->OnBusLeave(*this);
}

void BusPlateForm::OnDirectionTriggerEnter(engine::Collider& /*other*/) {}

void BusPlateForm::OnDirectionTriggerStay(engine::Collider& other) {
  // Read on every stay report, so a side reset by one marker's exit comes back while another
  // marker is still inside.
  if (const auto* marker = other.Object().GetComponent<VehicalDirectionOnPlateform>()) {
    _vehicalDirectionSide = marker->PlateformLocationOnSide();
  }
}

void BusPlateForm::OnDirectionTriggerExit(engine::Collider& other) {
  if (other.Object().GetComponent<VehicalDirectionOnPlateform>() != nullptr) {
    _vehicalDirectionSide = game::PlateFormOnDirection::None;
  }
}

void BusPlateForm::OnEnable() {
  SetVehicalIndecatorState(false);
  _platefromStatus = game::PlateformStatus::None;
  _plateformLocationType = game::PlateformLocationType::None;
}

void BusPlateForm::OnFirstFrame() {
  _platefromStatus = game::PlateformStatus::None;
  _plateformLocationType = game::PlateformLocationType::None;
  if (game::BusStandPathCollider* pathCollider = _busStandPathCollider.Get()) {
    // Without this the sphere has no listener and its node reports go nowhere.
    pathCollider->SetPathListener(this);
    if (engine::SphereCollider* sphere = pathCollider->StandPathCollider()) sphere->Enabled(false);
  }
  SetVehicalIndecatorState(false);
}

}  // namespace game
