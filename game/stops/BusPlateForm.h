#pragma once
// A bus platform: one stopping bay at the roadside. It owns its stand and its node-detection
// sphere, learns from its direction sensor which side of the bus faces it, tells the
// director every physics step that the bus stands in its bay with a known side (and when it
// leaves), and once chosen as a target hands the director the road node nearest to itself.
// Timing, speed limits and the passenger service are the director's.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ListenerRef.h"
#include "engine/core/Ref.h"
#include "game/stops/BusStandPathCollider.h"
#include "game/stops/PlateFormOnDirection.h"
#include "game/stops/PlateformLocationType.h"
#include "game/stops/PlateformStatus.h"
#include "game/stops/VehcialPlateFormTrigger.h"
#include "game/stops/VehicalDirectionSenser.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class BusManager;
class BusStand;
class GraphNode;

class BusPlateForm : public engine::Component,
                     public game::BusStandPathCollider::PlateFormPathInterface,
                     public game::VehcialPlateFormTrigger::PlateFormTrigger,
                     public game::VehicalDirectionSenser::VehicalDirectionTrigger {
 public:
  // What the director hears from a platform it has made itself the callback of.
  class PlateFormCallback {
   public:
    virtual ~PlateFormCallback() = default;
    // The player's bus stands in this platform's bay and its side is known; every step.
    virtual void OnBusArrived(BusPlateForm& busPlateForm) = 0;
    // The player's bus has left the bay.
    virtual void OnBusLeave(BusPlateForm& busPlateForm) = 0;
    // The road node nearest to the selected platform, where route guidance should lead.
    virtual void OnStationSelectForTarget(game::GraphNode& graphNode) = 0;
  };

  // The road nodes the sphere has reported, by the name of the node's object, in the order
  // they were first stored. Names repeat across lanes: alike-named nodes share one entry.
  using NodeStates = std::vector<std::pair<std::string, engine::Ref<game::GraphNode>>>;

  BusPlateForm() = default;
  BusPlateForm(const BusPlateForm& other);

  game::PlateformStatus HoldStatus() const { return _platefromStatus; }
  void HoldStatus(game::PlateformStatus status) { _platefromStatus = status; }
  game::PlateformLocationType ServiceType() const { return _plateformLocationType; }
  void ServiceType(game::PlateformLocationType type) { _plateformLocationType = type; }
  game::PlateFormOnDirection VehicalOnDirection() const { return _vehicalDirectionSide; }

  bool IsLocationSelectedForTarget() const { return _isLocationSelectedForTarget; }
  // Also shows or hides the stop indicator to match.
  void IsLocationSelectedForTarget(bool selected);
  void SetVehicalIndecatorState(bool isActive);

  game::BusManager* BusManager() const { return _busManager.Get(); }
  void BusManager(game::BusManager* busManager);
  game::BusStand* BusStandObj() const { return _busStand.Get(); }
  game::BusStandPathCollider* BusStandPathCollider() const { return _busStandPathCollider.Get(); }

  // Authored wiring, set by whoever builds the platform.
  engine::SceneObject* VehicalStopIndecator() const { return _vehicalStopIndecator.Get(); }
  void SetVehicalStopIndecator(engine::SceneObject* indicator);
  void SetBusStand(game::BusStand* busStand);
  void SetBusStandPathCollider(game::BusStandPathCollider* pathCollider);

  // Stores the node under its name unless a live node is stored there already; returns
  // whether the name was known.
  bool SetStates(game::GraphNode& node);

  // The node-detection sphere's report.
  void OnPathNodeTriggered(game::GraphNode* graphNode) override;
  // The bay sensor's reports.
  void OnPlateformTriggerEnter(engine::Collider& other) override;
  void OnPlateformTriggerStay(engine::Collider& other) override;
  void OnPlateformTriggerExit(engine::Collider& other) override;
  // The direction sensor's reports.
  void OnDirectionTriggerEnter(engine::Collider& other) override;
  void OnDirectionTriggerStay(engine::Collider& other) override;
  void OnDirectionTriggerExit(engine::Collider& other) override;

  void OnEnable() override;
  void OnFirstFrame() override;

  NodeStates _collidingStates;
  engine::ListenerRef<PlateFormCallback> plateFormCallback;

 private:
  game::PlateformStatus _platefromStatus = game::PlateformStatus::None;
  game::PlateformLocationType _plateformLocationType = game::PlateformLocationType::None;
  game::PlateFormOnDirection _vehicalDirectionSide = game::PlateFormOnDirection::None;
  engine::Ref<engine::SceneObject> _vehicalStopIndecator;
  bool _isLocationSelectedForTarget = false;
  engine::Ref<game::BusManager> _busManager;
  engine::Ref<game::BusStand> _busStand;
  engine::Ref<game::BusStandPathCollider> _busStandPathCollider;
  bool _missingCallbackLogged = false;
};

}  // namespace game
