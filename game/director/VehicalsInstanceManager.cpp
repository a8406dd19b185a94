#include "game/director/VehicalsInstanceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/director/RoadTrafficPlayer.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusManager.h"

namespace game {

void VehicalsInstanceManager::OnFirstFrame() {
  SharedVehicalInfo& catalogue = _vehicalInfo != nullptr ? *_vehicalInfo : SharedVehicalInfo::Instance();
  if (catalogue.SelectedIndexVehical() == -1) catalogue.SelectedIndexVehical(VehicalSelect);
  const int position = catalogue.SelectedIndexVehical();
  const SharedVehicalInfo::Vehical* entry = catalogue.AtPosition(position);
  if (entry == nullptr) {
    engine::LogError("vehicle spawn: bus {} is not in the catalogue of {} buses", position,
                     catalogue.VehicalList().size());
    return;
  }
  const auto& bus = entry->VechicalObject();
  if (bus == nullptr || bus->GetComponent<BusManager>() == nullptr) {
    engine::LogError("vehicle spawn: bus {} '{}' has no template with a BusManager", position, entry->Name());
    return;
  }
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject& clone = scene.Instantiate(*bus);
  _selectedBus = clone.GetComponent<BusManager>();
  if (auto* traffic = scene.FindObjectOfType<RoadTrafficPlayer>(true)) traffic->Player(clone.GetTransform());
}

}  // namespace game
