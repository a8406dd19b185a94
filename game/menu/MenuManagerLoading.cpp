// Loading the gameplay scene: an interstitial first, then the loading screen while the
// scene loads with its activation held, and the bar filling before it is let in.

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuShow.h"
#include "game/state/SceneList.h"

namespace game {

void MenuManager::Loading() {
  // The facade may call back after the menu has gone; the Ref then reads empty.
  engine::Ref<MenuManager> self(this);
  auto afterAd = [self] {
    MenuManager* menu = self.Get();
    if (menu == nullptr) return;
    if (engine::AudioSource* music = menu->Game_sound.Get()) music->Volume(0.0f);
    menu_detail::Show(menu->pnl_Loading, true);
    menu->StartRoutine(menu->LoadGamePlayScene());
  };
  if (AdsController* ads = AdsController::Instance()) {
    ads->ShowInterstitialWithCallBack(afterAd);
  } else {
    afterAd();  // no facade (a menu started on its own): load all the same
  }
}

engine::Routine MenuManager::LoadGamePlayScene() {
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{0.1f};
  co_await engine::WaitSeconds{1.0f};
  if (engine::Image* bar = _loadingBar.Get()) bar->FillAmount(0.0f);
  asyncOperation = GetEngine().LoadSceneAsync(kGameplayScene.name);
  if (!asyncOperation) co_return;  // not in the scene list; logged by the engine
  asyncOperation->AllowSceneActivation(false);
  while (!asyncOperation->IsDone()) {
    if (asyncOperation->Progress() >= 0.9f) {
      if (engine::Image* bar = _loadingBar.Get()) bar->FillAmount(1.0f);
      break;
    }
    co_await engine::NextFrame{};
  }
  float progress = 0.0f;
  while (progress <= 0.99f) {
    progress += GetEngine().GetTime().DeltaTime() * 0.3f;
    if (engine::Image* bar = _loadingBar.Get()) bar->FillAmount(progress);
    co_await engine::NextFrame{};
  }
  asyncOperation->AllowSceneActivation(true);
  co_await engine::NextFrame{};
}

engine::Routine MenuManager::LoadLevelWithoutAd() {
  co_await engine::WaitSeconds{10.0f};
  GetEngine().LoadScene(kGameplayScene.buildIndex);
  co_await engine::NextFrame{};
}

}  // namespace game
