#pragma once
// Spawns the bus the player chose, on the scene's first frame, from the bus catalogue, and
// keeps it as the scene's current vehicle: the rest of the director reaches the bus here.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stops/BusManager.h"

namespace game {

class SharedVehicalInfo;

class VehicalsInstanceManager : public engine::Component {
 public:
  // Authored list of buses; the spawn does not use it.
  std::vector<engine::Ref<BusManager>> _busManager;
  // The catalogue; the process-wide one when not wired.
  SharedVehicalInfo* _vehicalInfo = nullptr;
  engine::Ref<BusManager> _selectedBus;
  // The 1-based catalogue position spawned when the catalogue has no selection.
  int VehicalSelect = 1;

  const std::vector<engine::Ref<BusManager>>& VehicalList() const { return _busManager; }
  BusManager* CurrentVehical() const { return _selectedBus.Get(); }
  void CurrentVehical(BusManager* bus) { _selectedBus = bus; }

  // The spawn: when the catalogue's selection is -1 it becomes VehicalSelect; the bus at that
  // position is cloned from its template, as the template is (active or not), and its
  // vehicle controller takes the bus's ratings with the speed and handling steps bought for
  // it (BusUpgrades). A position outside the catalogue, or a template without a BusManager,
  // spawns nothing (logged).
  void OnFirstFrame() override;
};

}  // namespace game
