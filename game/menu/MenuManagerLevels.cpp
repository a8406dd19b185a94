// The free-mode and level-mode buttons and the level buttons.

#include <limits>

#include "engine/core/Engine.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuShow.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"

namespace game {

void MenuManager::GamePlayFreeMode() {
  ClickSound();
  ShowFirstTimeInterstitial();
  Globals().GamePlayingMode(GameMode::FreeMode);
  Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Free);
  // No level: the director draws trips without end.
  Globals().LevelNo(std::numeric_limits<int>::min());
}

void MenuManager::GamePlayLevelMode() {
  ClickSound();
  ShowFirstTimeInterstitial();
  Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Level);
  all_false();
  menu_detail::Show(Level_Menu, true);
}

void MenuManager::play_level(int lvl) {
  Globals().GamePlayingMode(GameMode::LevelsMode);
  Globals().LevelNo(lvl);
  // Level mode drives the bus the player last confirmed.
  Catalogue().SelectedIndexVehical(Prefs().GetInt(Prefs().PrefVar().VehicalSelected()));
  all_false();
  Loading();
}

void MenuManager::LevelModeCall() { StartRoutine(LoadGamePlayScene()); }

}  // namespace game
