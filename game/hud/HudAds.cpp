#include "game/hud/HudAds.h"

#include <utility>

#if __has_include("game/ads/AdsController.h")
#include "game/ads/AdsController.h"
#define QUARROWEN_HUD_HAS_ADS 1
#endif

namespace game {

#ifdef QUARROWEN_HUD_HAS_ADS
namespace {
template <typename T>
T* Facade(T* facade) {
  return facade;
}
template <typename T>
T* Facade(T& facade) {
  return &facade;
}
}  // namespace

void HudAds::ShowBanner() {
  if (auto* ads = Facade(AdsController::Instance())) ads->ShowBanner();
}

void HudAds::HideBanner() {
  if (auto* ads = Facade(AdsController::Instance())) ads->HideBanner();
}

void HudAds::ShowInterstitialWithCallBack(std::function<void()> completion) {
  if (auto* ads = Facade(AdsController::Instance())) {
    ads->ShowInterstitialWithCallBack(std::move(completion));
    return;
  }
  if (completion) completion();
}
#else
void HudAds::ShowBanner() {}
void HudAds::HideBanner() {}
void HudAds::ShowInterstitialWithCallBack(std::function<void()> completion) {
  if (completion) completion();
}
#endif

}  // namespace game
