/*
 * Loads the menu on the first frame when no network is reachable, and otherwise does nothing until
 * LoadLevelWithOutShowingAd() is called.
 */
#include "game/menu/MainLoading.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/state/SceneList.h"

namespace game {

void MainLoading::OnFirstFrame() {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    GetEngine().LoadScene(kMenuScene.buildIndex);
  }
}

void MainLoading::LoadLevelWithOutShowingAd() { GetEngine().LoadScene(kMenuScene.buildIndex); }

}  // namespace game
