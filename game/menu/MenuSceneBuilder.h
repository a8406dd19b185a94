#pragma once
// Builds the main menu scene for a phone in landscape: the showroom with the catalogue's
// buses and the camera's viewpoints, and one canvas with the main screen (balance, player
// name and avatar), the level grid, the bus panel, settings, rating, other games, sharing,
// the cash shop, the quit confirmation, the loading screen, the avatar panel, the update
// notice and the not-saving notice, every control wired to the menu's components.

#include "engine/ui/Canvas.h"
#include "game/menu/AvatarSelection.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/RatingBar.h"

namespace engine {
class Scene;
}

namespace game {

class CheckForUpdate;
class MultiModeEvent;
class SavingNotice;

struct MenuScene {
  engine::Canvas* canvas = nullptr;
  MenuManager* menu = nullptr;
  AvatarSelection* avatars = nullptr;
  LevelManager* levels = nullptr;
  RatingBar* rating = nullptr;
  CheckForUpdate* update = nullptr;
  MultiModeEvent* modesTip = nullptr;
  // Shown from the first frame when the store cannot be saved to.
  SavingNotice* savingNotice = nullptr;
};

class MenuSceneBuilder {
 public:
  static constexpr int kLevelColumns = 10;

  static MenuScene Build(engine::Scene& scene);
};

}  // namespace game
