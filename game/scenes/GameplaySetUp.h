#pragma once
// The gameplay scene's set-up: its two light setups and the MainController that keeps one of
// them on and gives the cameras a day or a night sky.
//
//   Night Lights   a dim blue moonlight with dark fog (effect 0, off while the game plays)
//   Sun            the daylight with its haze (effect 1, the one the set-up switches on)
//   Scene Set-Up   MainController: the two skies and the two effects above

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class MainController;

class GameplaySetUp {
 public:
  // `daylight` is the scene's sun, already built; the night setup is built beside it.
  static MainController& Build(engine::Scene& scene, engine::SceneObject& daylight);
};

}  // namespace game
