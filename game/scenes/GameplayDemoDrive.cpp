/*
 * Plays the opening of a level without a player: it presses the button on the instruction panel,
 * then drives the bus straight ahead and brakes near the first pick-up platform. Add creates the
 * component and gives it the director and panel of the built scene. OnUpdate goes through the two
 * stages in order, with `_pressed` marking the change, and tries again next frame while something
 * it needs is absent.
 */
#include "game/scenes/GameplayDemoDrive.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/MessagePanel.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"

namespace game {

GameplayDemoDrive& GameplayDemoDrive::Add(engine::Scene& scene, const GameplayScene& built) {
  auto& drive = scene.CreateObject("Demo Drive").AddComponent<GameplayDemoDrive>();
  drive._director = built.director;
  drive._instruction = built.hud.pickPanel;
  return drive;
}

void GameplayDemoDrive::OnUpdate() {
  const GameController* director = _director.Get();
  MessagePanel* instruction = _instruction.Get();
  if (director == nullptr || instruction == nullptr) return;
  if (!_pressed) {
    // The opening instruction is up once the director has its level.
    if (director->CurrentLevel() == nullptr || !instruction->Object().ActiveInHierarchy()) return;
    if (auto* play = instruction->Object().GetComponentInChildren<engine::Button>()) play->Press();
    // Set even when the panel has no button, so the press is tried once and driving starts on a
    // later frame.
    _pressed = true;
    return;
  }
  const VehicalsInstanceManager* vehicals = director->VechicalInstanceManager();
  BusManager* bus = vehicals != nullptr ? vehicals->CurrentVehical() : nullptr;
  const Level* level = director->CurrentLevel();
  const Point* point = level != nullptr ? level->CurrentPoint.get() : nullptr;
  // The list is checked for entries first, since front() on an empty vector is undefined.
  const BusPlateForm* pick =
      point != nullptr && !point->Pick.empty() ? point->Pick.front().Get() : nullptr;
  if (bus == nullptr || pick == nullptr) return;
  auto* vehicle = bus->Object().GetComponent<engine::VehicleController>();
  if (vehicle == nullptr) return;
  // Switched off so that the player's input does not compete with the values set below; repeated
  // every frame, which also covers an input added to the bus later.
  if (auto* input = bus->Object().GetComponent<engine::VehicleInput>()) input->Enabled(false);
  // Judged afresh each frame, with no memory: a bus that rolls out of kStopDistance again gets
  // throttle instead of brake.
  const bool near = engine::Distance(bus->GetTransform().Position(),
                                     pick->GetTransform().Position()) < kStopDistance;
  vehicle->HandbrakeInput(0.0f);
  vehicle->SteerInput(0.0f);
  vehicle->ThrottleInput(near ? 0.0f : kThrottle);
  vehicle->BrakeInput(near ? 1.0f : 0.0f);
}

}  // namespace game
