/*
 * Opens level buttons from the completion flags in the preferences. The first frame and
 * ReInitLevels() start the same routine, which waits one physics step, opens each flagged level
 * through Unlock() and then the one after the highest.
 */
#include "game/menu/LevelManager.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/state/SharedPref.h"

namespace game {

void LevelManager::OnFirstFrame() { StartRoutine(Initially_lockedLevels()); }

void LevelManager::ReInitLevels() { StartRoutine(Initially_lockedLevels()); }

// `index` must be below images.size(); the routine checks that before calling.
void LevelManager::Unlock(std::size_t index) const {
  engine::Image* lock = images[index].Get();
  if (lock == nullptr) return;
  lock->Object().SetActive(false);
  if (engine::SceneObject* parent = lock->Object().Parent()) {
    if (auto* button = parent->GetComponent<engine::Button>()) button->Interactable(true);
  }
}

engine::Routine LevelManager::Initially_lockedLevels() {
  co_await engine::NextPhysicsStep{};
  SharedPref& prefs = _prefController != nullptr ? *_prefController : SharedPref::Instance();
  for (int i = 0; i < _totalLevels; ++i) {
    const std::string key = ItemKey(prefs.PrefVar().Level(), i + 1);
    if (!prefs.HasKey(key) || !prefs.GetBool(key)) continue;
    // More levels than lock images: the extra ones have nothing to open.
    if (static_cast<std::size_t>(i) >= images.size()) continue;
    Unlock(static_cast<std::size_t>(i));
    lastCompletedLevel = i;
  }
  // With levels 1 and 3 completed, lastCompletedLevel is 2 and images[3], level 4, opens, while
  // level 2 is left as it was. After the last image there is no next one to open.
  if (lastCompletedLevel >= 0 && static_cast<std::size_t>(lastCompletedLevel) + 1 < images.size()) {
    Unlock(static_cast<std::size_t>(lastCompletedLevel) + 1);
  }
}

}  // namespace game
