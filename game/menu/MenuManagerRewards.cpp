// Cash for watching ads, sharing the game, and the store links of the rating and
// other-games panels.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "game/ads/AdsController.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/menu/GameLinks.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuToast.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"

namespace game {

// Index 1 shows the simple ad, whose callback pays 100. Any other index shows the rewarded video,
// which pays 200 through a listener once it is reported finished.
void MenuManager::GetCashWithAds(int index) {
  AdsController* ads = AdsController::Instance();
  if (ads == nullptr) return;
  if (index == 1) {
    // The callback holds a Ref, so an ad that ends after the menu has gone pays nothing and
    // touches nothing.
    engine::Ref<MenuManager> self(this);
    ads->ShowRewardSimpleAdOutSide([self] {
      if (MenuManager* menu = self.Get()) menu->onInterstitialCashRecived();
    });
    return;
  }
  ads->ShowRewardVideoAdOutSide();
  // One handler at most: pressing the video button twice must not pay twice for one video.
  if (_rewardedListener) return;
  // This listener captures the plain this pointer, unlike the callback above, so
  // UnsubscribeRewardedVideo has to run before the menu is destroyed.
  _rewardedListener = ads->OnRewardedAdDidFinish().AddListener(
      [this](RewardedAdResult result, const std::string& message) {
        onInterstitialVideoCashRecived(result, message);
      });
}

// Can be called repeatedly. The handle is cleared even when the ads controller has gone, which
// lets GetCashWithAds subscribe again.
void MenuManager::UnsubscribeRewardedVideo() {
  if (!_rewardedListener) return;
  if (AdsController* ads = AdsController::Instance())
    ads->OnRewardedAdDidFinish().RemoveListener(*_rewardedListener);
  _rewardedListener.reset();
}

void MenuManager::PayReward(int cash) {
  SharedPref& prefs = Prefs();
  prefs.GameGlobalCash(cash);
  // The balance is read back from the preferences after the reward is handed over, so Globals and
  // the label show the stored value and not a sum worked out here.
  Globals().GameBalance(prefs.GameGlobalCash());
  ShowBalance(Globals().GameBalance());
  if (MessageDialogPanel* dialog = _messageDialog.Get()) {
    dialog->MessageText("You Recived " + std::to_string(cash) + " $ Cash");
    dialog->ShowMessageDialog(true);
  }
}

void MenuManager::onInterstitialCashRecived() {
  PayReward(100);
  Shop_Panel(false);
}

void MenuManager::onInterstitialVideoCashRecived(RewardedAdResult result,
                                                 const std::string& /*message*/) {
  // A video that did not finish pays nothing but keeps the listener, so the next finished one
  // still pays.
  if (result != RewardedAdResult::Finished) return;
  Shop_Panel(false);
  // Ends the subscription before paying, so a repeated finish report finds no handler; the next
  // press of the video button subscribes anew.
  UnsubscribeRewardedVideo();
  PayReward(200);
}

void MenuManager::AddBalance(int value) { Prefs().SetGameBalance(value); }

void MenuManager::_btnShareCall() {
  ClickSound();
  StartRoutine(ShareAndroidText());
}

engine::Routine MenuManager::ShareAndroidText() {
  co_await engine::EndOfFrame{};
  const std::string& link = GameLinks::Instance().StorePage();
  const engine::ShareOutcome outcome =
      engine::ShareSheet::Current().Show(engine::ShareIntent::PlainText(kShareTitle, link));
  // A system sheet answers for itself; the desktop's clipboard does not.
  if (outcome == engine::ShareOutcome::Copied) {
    MenuToast::Post(std::string(MenuToast::kLinkCopied));
  } else if (outcome == engine::ShareOutcome::Failed) {
    // When nothing could be shared, the link itself is put on screen for the player to use by
    // hand. Outcomes other than these two pass without a toast.
    MenuToast::Post("Share this link: " + link);
  }
}

void MenuManager::_btnRateGameCall() {
  MenuToast::Open(GameLinks::Instance().StorePage(), MenuToast::kOpeningStore);
}

void MenuManager::_btnMoreGameCall() {
  ClickSound();
  engine::UrlOpener::OpenUrl(GameLinks::Instance().DeveloperPage());
}

// The list of pages must hold at least two entries: this button opens the first and the next one
// the second.
void MenuManager::_btnOtherGameOneCall() {
  engine::UrlOpener::OpenUrl(GameLinks::Instance().OtherGamePages()[0]);
}

void MenuManager::_btnOtherGameTwoCall() {
  engine::UrlOpener::OpenUrl(GameLinks::Instance().OtherGamePages()[1]);
}

}  // namespace game
