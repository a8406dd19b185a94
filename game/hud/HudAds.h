#pragma once
// The display's way to the ad facade (AdsController::Instance()). A scene without a facade
// (tests) shows no banner, and an interstitial that cannot be shown runs its completion at
// once, so leaving the scene never waits on an ad.

#include <functional>

namespace game {

class HudAds {
 public:
  static void ShowBanner();
  static void HideBanner();
  // `completion` runs exactly once: when the interstitial is over, or at once.
  static void ShowInterstitialWithCallBack(std::function<void()> completion);
};

}  // namespace game
