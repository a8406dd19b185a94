#pragma once
// A simpler level screen: opens the covers up to a stored index and starts a level by
// storing its number and loading the scene named "GamePlay".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelSelectionUI : public engine::Component {
 public:
  // The game's own name for the level scene, in no scene list (see game/state/SceneList.h).
  static constexpr const char* kScene = "GamePlay";

  // Lock cover of each level; its parent carries the level's button.
  std::vector<engine::Ref<engine::SceneObject>> levelsLockers;
  int latestLevel = 0;

  void OnEnable() override;
  void LockeUnlockLevels();
  void LoadLevel(int levelNo);
};

}  // namespace game
