#include "game/menu/MainLoading.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace game {

void MainLoading::OnFirstFrame() {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    GetEngine().LoadScene(kMenuScene);
  }
}

void MainLoading::LoadLevelWithOutShowingAd() { GetEngine().LoadScene(kMenuScene); }

}  // namespace game
