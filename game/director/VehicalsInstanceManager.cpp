/*
 * Resolves a catalogue position to a bus template, clones it into the component's scene and keeps
 * the clone's BusManager. Both failure checks return before anything is instantiated, so
 * _selectedBus is then left unchanged.
 */
#include "game/director/VehicalsInstanceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/director/RoadTrafficPlayer.h"
#include "game/state/BusUpgrades.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusManager.h"

namespace game {

void VehicalsInstanceManager::OnFirstFrame() {
  SharedVehicalInfo& catalogue =
      _vehicalInfo != nullptr ? *_vehicalInfo : SharedVehicalInfo::Instance();
  // The default is written into the catalogue itself, not just used here, and the next line reads
  // it back.
  if (catalogue.SelectedIndexVehical() == -1) catalogue.SelectedIndexVehical(VehicalSelect);
  const int position = catalogue.SelectedIndexVehical();
  const SharedVehicalInfo::Vehical* entry = catalogue.AtPosition(position);
  if (entry == nullptr) {
    engine::LogError("vehicle spawn: bus {} is not in the catalogue of {} buses", position,
                     catalogue.VehicalList().size());
    return;
  }
  const auto& bus = entry->VechicalObject();
  // Checked on the template, so that no clone is left in the scene without a BusManager for
  // CurrentVehical to hand out.
  if (bus == nullptr || bus->GetComponent<BusManager>() == nullptr) {
    engine::LogError("vehicle spawn: bus {} '{}' has no template with a BusManager", position,
                     entry->Name());
    return;
  }
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject& clone = scene.Instantiate(*bus);
  _selectedBus = clone.GetComponent<BusManager>();
  // The steps bought in the garage raise the clone's speed and handling, not the template's.
  if (auto* controller = clone.GetComponent<engine::VehicleController>()) {
    const SharedPref& prefs = SharedPref::Instance();
    // Only speed and handling go through BusUpgrades; the brake rating is the catalogue's own.
    controller->Ratings(static_cast<float>(BusUpgrades::Speed(prefs, *entry)),
                        static_cast<float>(entry->Brake()),
                        static_cast<float>(BusUpgrades::Control(prefs, *entry)));
  }
  if (auto* traffic = scene.FindObjectOfType<RoadTrafficPlayer>(true))
    traffic->Player(clone.GetTransform());
}

}  // namespace game
