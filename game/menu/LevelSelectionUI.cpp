/*
 * Opens level covers up to a stored index each time the screen is enabled, and starts a level by
 * leaving its number in the preferences before the scene change.
 */
#include "game/menu/LevelSelectionUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/state/SharedPref.h"

namespace game {

void LevelSelectionUI::OnEnable() {
  latestLevel = SharedPref::Instance().GetInt(PrefKeys::LastUnlockedLevel);
  LockeUnlockLevels();
}

void LevelSelectionUI::LockeUnlockLevels() {
  for (std::size_t i = 0; i < levelsLockers.size(); ++i) {
    // latestLevel is a zero-based index: 2 opens covers 0, 1 and 2, and a negative value opens
    // none.
    if (static_cast<int>(i) > latestLevel) break;
    engine::SceneObject* cover = levelsLockers[i].Get();
    if (cover == nullptr) continue;
    cover->SetActive(false);
    if (engine::SceneObject* parent = cover->Parent()) {
      if (auto* button = parent->GetComponent<engine::Button>()) button->Interactable(true);
    }
  }
}

void LevelSelectionUI::LoadLevel(int levelNo) {
  SharedPref::Instance().SetInt(PrefKeys::SelectedLevel, levelNo);
  GetEngine().LoadScene(kScene);
}

}  // namespace game
