/*
 * Waits for the spawner's current bus, then in a single pass connects it to the input, the
 * dashboard and the minimap. Until a bus exists each update returns before `_wired` is set, so the
 * search simply repeats on the next frame.
 */
#include "game/scenes/GameplayBusHookup.h"

#include "engine/core/SceneObject.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/minimap/MinimapView.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/navigation/Minimap.h"
#include "game/stops/BusManager.h"

namespace game {

void GameplayBusHookup::OnUpdate() {
  if (_wired) return;
  const VehicalsInstanceManager* vehicals = _vehicals.Get();
  BusManager* bus = vehicals != nullptr ? vehicals->CurrentVehical() : nullptr;
  if (bus == nullptr) return;
  _wired = true;
  engine::SceneObject& object = bus->Object();
  auto* vehicle = object.GetComponent<engine::VehicleController>();
  auto* input = object.GetComponent<engine::VehicleInput>();
  // A bus that already carries an input keeps it, so it never ends up with two.
  if (input == nullptr) input = &object.AddComponent<engine::VehicleInput>();
  input->Vehicle(vehicle);
  input->Buttons(_buttons.Get());
  if (engine::Dashboard* dashboard = _dashboard.Get()) dashboard->Vehicle(vehicle);
  if (Minimap* follower = _minimapFollower.Get()) {
    follower->player = object;
    // Over the bus from the start (the map looks straight down), not a glide across the city.
    engine::Transform& camera = follower->GetTransform();
    const engine::Vec3 at = object.GetTransform().Position();
    // Only x and z are taken from the bus; the camera keeps its own height.
    camera.Position({at.x, camera.Position().y, at.z});
    // Clears any speed left in the follower, which would otherwise carry over into its first move
    // after the jump.
    follower->velocity = engine::Vec3(0.0f);
  }
  // Skipped when there is no icon template or when the bus already has a marker, whose settings
  // then stay as they are.
  if (_busIcon && object.GetComponent<engine::MinimapMarker>() == nullptr) {
    auto& marker = object.AddComponent<engine::MinimapMarker>();
    marker.GraphicTemplate = _busIcon;
    marker.Size = kBusIconSize;
    marker.OffScreen = false;
    marker.RenderDelay = 0.0f;
    marker.isInteractable = false;
  }
}

}  // namespace game
