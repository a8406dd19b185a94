/*
 * Looks the facade up afresh on every call, so no pointer to it is held between calls.
 */
#include "game/hud/HudAds.h"

#include <utility>

#include "game/ads/AdsController.h"

namespace game {

void HudAds::ShowBanner() {
  if (AdsController* ads = AdsController::Instance()) ads->ShowBanner();
}

void HudAds::HideBanner() {
  if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
}

void HudAds::ShowInterstitialWithCallBack(std::function<void()> completion) {
  if (AdsController* ads = AdsController::Instance()) {
    ads->ShowInterstitialWithCallBack(std::move(completion));
    return;
  }
  // Calling an empty std::function would throw, so an empty completion is skipped.
  if (completion) completion();
}

}  // namespace game
