#pragma once
// Hands the bus the spawner made the scene's driving controls: the player's input (keys,
// gamepads, tilt and the on-screen buttons) and the dashboard's speed reading. The bus is
// cloned from the catalogue on the spawner's first frame, so this looks for it each frame
// until it is there, and wires it once. The bus also gets its icon on the minimap, whose camera
// follows it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dashboard;
class DrivingButtons;
}  // namespace engine

namespace game {

class Minimap;
class VehicalsInstanceManager;

class GameplayBusHookup : public engine::Component {
 public:
  engine::Ref<VehicalsInstanceManager> _vehicals;
  engine::Ref<engine::DrivingButtons> _buttons;
  engine::Ref<engine::Dashboard> _dashboard;
  engine::Ref<engine::SceneObject> _busIcon;  // a template
  // The minimap camera's follower, given the bus to follow.
  engine::Ref<Minimap> _minimapFollower;

  // The bus's icon, in icon-area units.
  static constexpr float kBusIconSize = 30.0f;

  bool Wired() const { return _wired; }
  void OnUpdate() override;

 private:
  bool _wired = false;
};

}  // namespace game
