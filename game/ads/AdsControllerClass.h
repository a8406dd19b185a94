#pragma once
// The ad network driver: starts both networks, keeps one primary interstitial loaded, shows
// interstitials with a completion callback (falling back to the secondary network's when the
// primary one fails to load), and places a banner over an interface rectangle. A plain
// object owned by the ad facade; rewarded videos are the facade's own business.
//
// At most one completion callback waits at a time; a new request replaces it. It runs once:
// when the interstitial (or the banner's own ad) closes, when the secondary ad shown in its
// place finishes, or at once when the load fails and the secondary network has none ready.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/SecondaryAdsListener.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdScreenSpace.h"

namespace game {

class AdsSettings;

class AdsControllerClass : public engine::SecondaryAdsListener {
 public:
  enum class RewardedAdResult : std::int32_t { Finished = 0, Failed = 1, Skipped = 2, Unknown = 3 };

  // The screen density at which one pixel is one density-independent unit.
  static constexpr float kBaseDpi = game::kBaseDpi;

  AdsControllerClass(AdsSettings& adsSettings, engine::Ref<engine::UiRect> rectBannerSize);
  AdsControllerClass(const AdsControllerClass&) = delete;
  AdsControllerClass& operator=(const AdsControllerClass&) = delete;
  ~AdsControllerClass() override;

  engine::InterstitialAd* InterstitialInstance() const { return _interstitial.get(); }
  engine::BannerView* BannerViewInstance() const { return bannerView.get(); }

  void InitPrimary();
  void InitSecondary();
  void InitManager();
  void StartFetchingAds(const std::function<void()>& callBack);
  void FetchingInterstitialAds();
  void RequestInterstitial();
  void ShowIntersitial();
  void ShowInterstitialWithCallBack(std::function<void()> CallBack);
  // As ShowInterstitialWithCallBack, but `reward` runs only once an ad has been on the
  // screen and closed; with no ad to show it is dropped, so nothing is paid for nothing.
  void ShowInterstitialForReward(std::function<void()> reward);
  void RequestBanner();
  void ShowBanner();
  void ShowBanner(const engine::Ref<engine::UiRect>& rectTransform);
  void HideBanner();
  // x, y: the top-left corner from the screen's top-left corner; all in pixels.
  engine::Rect UiRectToScreenSpace(const engine::UiRect& rTransform) const;
  float convertPixelsToDp(float px) const;
  bool IsSecondaryInterstitialAdAvailable() const;
  bool IsSecondaryRewardedAdAvailable() const;
  void ShowInterstitialAdSecondary();
  void ShowRewardedAdSecondary();
  void ShowRewardedAdSecondary(std::function<void()> callback);

  // Primary interstitial (the banner's closed event also goes to HandleOnAdClosed).
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const engine::AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLoadedBanner();
  void HandleOnAdFailedToLoadBanner(const engine::AdError& error);

  // Secondary network.
  void OnSecondaryAdsReady(const std::string& placementId) override;
  void OnSecondaryAdsDidError(engine::SecondaryAdsError error, const std::string& message) override;
  void OnSecondaryAdsDidStart(const std::string& placementId) override;
  void OnSecondaryAdsDidFinish(const std::string& placementId,
                               engine::SecondaryShowResult result) override;
  void OnSecondaryAdsAdLoaded(const std::string& placementId) override;
  void OnSecondaryAdsFailedToLoad(const std::string& placementId, engine::SecondaryAdsError error,
                                  const std::string& message) override;

  // Run each time a secondary ad finishes; it stays set.
  std::function<void()> OnClickCallBack;

 private:
  struct Subscriptions {
    std::uint32_t loaded = 0;
    std::uint32_t failed = 0;
    std::uint32_t opened = 0;
    std::uint32_t closed = 0;
  };

  void ForgetInterstitial();
  // Takes the pending callback out before running it, so that a callback that asks for
  // another interstitial keeps its own.
  // `adShown`: the callback ends an ad that was on the screen, not a failure to show one.
  void RunPendingCallBack(bool adShown);

  std::unique_ptr<engine::InterstitialAd> _interstitial;
  AdsSettings* adsSettings;
  engine::Ref<engine::UiRect> _rectBannerSize;
  std::unique_ptr<engine::BannerView> bannerView;
  std::function<void()> CallBackOfOnShowAd;
  // The waiting callback pays for an ad, so it runs only after one.
  bool callBackNeedsAd_ = false;
  bool isAdShown = false;
  std::string _androidInterstitialId;
  std::string _androidRewardId;
  Subscriptions subscriptions_;
  // Counts hides, so that a show still waiting for the dispatcher when the banner is hidden
  // does not bring it back afterwards.
  std::uint32_t bannerHides_ = 0;
  // Work handed to the main-thread dispatcher checks that the driver still exists.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
