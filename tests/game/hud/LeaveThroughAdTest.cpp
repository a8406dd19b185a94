// Leaving the scene when the ad facade is running: the scene changes only a second after
// the player has closed the interstitial.

#include "HudFixture.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/ads/SecondaryAdNetwork.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/hud/UIController.h"

namespace hud_test {
namespace {

class LeaveThroughAdTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    engine::PrimaryAdNetwork::Reset();
    engine::SecondaryAdNetwork::Reset();
    engine::Random::Seed(7);
    settings.IsTestModeEnabled(true);
    settings.IsLoadingInterstitialEnabled(true);
    auto& facade = scene().CreateObject("AdsController").AddComponent<game::AdsController>();
    facade.AdsSettingsAsset(settings);
    facade.StartInit();
    facade.StartAdsFetching([] {});
    Run(1.1f);  // the interstitial has loaded
    BuildHud();
  }
  void TearDown() override {
    engine::PrimaryAdNetwork::Reset();
    engine::SecondaryAdNetwork::Reset();
    HudFixture::TearDown();
  }

  // Presses the ad's close button once it wakes; false when no ad is showing.
  bool CloseAd() {
    for (int frame = 0; frame < 3000; ++frame) {
      engine::HouseAdView* view = engine::HouseAdView::Showing();
      if (view == nullptr) return false;
      engine::Button* close = view->CloseButton();
      if (close != nullptr && close->IsInteractable()) {
        close->Press();
        return true;
      }
      Frame();
    }
    return false;
  }

  game::AdsSettings settings;
};

TEST_F(LeaveThroughAdTest, HomeWaitsForTheInterstitialThenASecond) {
  ASSERT_NE(game::AdsController::Instance(), nullptr);
  hud.display->PausePanel();
  hud.pauseHomeButton->Press();
  ASSERT_NE(engine::HouseAdView::Showing(), nullptr);
  EXPECT_TRUE(Live(hud.display->_loadingCanvas).ActiveSelf());
  Run(2.0f);  // the ad is still up: nothing leaves yet
  EXPECT_NE(scene().BuildIndex(), game::kMenuScene.buildIndex);
  ASSERT_TRUE(CloseAd());
  Frames(45);
  EXPECT_NE(scene().BuildIndex(), game::kMenuScene.buildIndex);
  Frames(10);
  EXPECT_EQ(scene().BuildIndex(), game::kMenuScene.buildIndex);
  EXPECT_EQ(globals.GameCurrentSceneMode(), game::GameSceneMode::MainMenu);
  EXPECT_FALSE(engine::AudioListener::Pause());
}

}  // namespace
}  // namespace hud_test
