#pragma once
// A hands-off drive for previews and screenshots: presses "Play" on the opening
// instruction, then takes the bus's controls from the player's devices and drives it
// straight ahead, braking to a stand once it is near the pick-up platform. It works the
// same headless; the game itself never adds it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {

class GameController;
class MessagePanel;
struct GameplayScene;

class GameplayDemoDrive : public engine::Component {
 public:
  // Throttle while driving, and how near the pick-up platform the bus stops.
  static constexpr float kThrottle = 0.55f;
  static constexpr float kStopDistance = 22.0f;

  // Puts one on a "Demo Drive" object of a built gameplay scene.
  static GameplayDemoDrive& Add(engine::Scene& scene, const GameplayScene& built);

  engine::Ref<GameController> _director;
  engine::Ref<MessagePanel> _instruction;

  bool Pressed() const { return _pressed; }
  void OnUpdate() override;

 private:
  bool _pressed = false;
};

}  // namespace game
