/*
 * Brings in the menu scene by one of two routes. OnFirstFrame() loads it outright, at once or from
 * the ad controller's callback. LoadGamePlayScene() loads it in the background and holds it back
 * until LoadSceneAfterLoad().
 */
#include "game/menu/LoadInterstitial.h"

#include "engine/core/Engine.h"
#include "game/ads/AdsController.h"
#include "game/state/SceneList.h"

namespace game {

void LoadInterstitial::OnFirstFrame() {
  // The callback may run later, so it goes through a Ref and does nothing if the component has
  // gone by then.
  engine::Ref<LoadInterstitial> self(this);
  auto openMenu = [self] {
    if (LoadInterstitial* start = self.Get()) start->GetEngine().LoadScene(kMenuScene.name);
  };
  AdsController* ads = AdsController::Instance();
  // No advertising in this build, or started already by the start scene: straight on.
  if (ads == nullptr || ads->IsStarted()) {
    openMenu();
    return;
  }
  ads->StartInit();
  ads->StartAdsFetching(openMenu);
}

engine::Routine LoadInterstitial::LoadGamePlayScene() {
  co_await engine::NextFrame{};
  asyncOperation = GetEngine().LoadSceneAsync(kMenuScene.name);
  if (!asyncOperation) co_return;
  asyncOperation->AllowSceneActivation(false);
  while (!asyncOperation->IsDone() && asyncOperation->Progress() < 0.9f)
    co_await engine::NextFrame{};
}

// Does nothing before the background load has begun, and such an early call is not remembered.
void LoadInterstitial::LoadSceneAfterLoad() {
  if (asyncOperation) asyncOperation->AllowSceneActivation(true);
}

}  // namespace game
