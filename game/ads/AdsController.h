#pragma once
// The game's one way to advertising. Made in the start scene, it registers itself as the
// process's facade and survives every scene load (a second one destroys itself); the menu
// and the gameplay scene reach it through Instance(). It starts both networks through its
// driver, forwards interstitials and the banner to it, and runs rewarded videos itself: one
// primary video kept loaded, the secondary network's "rewardedVideo" placement as fallback,
// and each primary video's outcome told to the subscribers in the next frame update.

#include <functional>
#include <memory>

#include "engine/ads/AdEvent.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdsControllerClass.h"
#include "game/ads/RewardedAdEvent.h"

namespace game {

class AdsSettings;

class AdsController : public engine::Component {
 public:
  using RewardedAdEvent = game::RewardedAdEvent;
  using InterstitialDidFinishOrFail = std::function<void()>;
  // Subscribers of a multicast event keep the id they got to remove themselves.
  using RewardedAdDidFinishEvent = engine::AdEvent<RewardedAdResult, std::string>;
  using InterstitialDidFinishOrFailEvent = engine::AdEvent<>;

  // The secondary network's rewarded placement.
  static constexpr const char* kSecondaryRewardedPlacement = "rewardedVideo";

  // The registered facade; nullptr before the start scene has made one.
  static AdsController* Instance();
  // The start scene's facade: a root object with its own canvas and, below it, the banner's
  // rectangle (bottom centre, invisible), so that the rectangle survives the loads with it.
  static AdsController& Create(engine::Scene& scene, AdsSettings& settings);

  // Editor wiring.
  void AdsSettingsAsset(AdsSettings& settings) { adsSettings = &settings; }
  void RectBannerSize(engine::Ref<engine::UiRect> rect) { _rectBannerSize = std::move(rect); }
  AdsControllerClass* Driver() const { return adsController.get(); }
  engine::RewardedAd* CurrentRewardedAd() const { return rewardedAd.get(); }

  void OnCreate() override;

  // Starts both networks; only the first call of a run does anything.
  void StartInit();
  bool IsStarted() const { return adsController != nullptr; }
  void StartAdsFetching(const std::function<void()>& callback);
  void RequestInterstitail();
  void ShowInterstitial();
  void ShowInterstitialWithCallBack(std::function<void()> CallBack);
  void ShowBanner();
  void HideBanner();
  // An interstitial that pays: `Callback` runs only after an ad was shown and closed.
  void ShowRewardSimpleAdOutSide(std::function<void()> Callback);
  void ShowRewardVideoAdOutSide();
  void ShowInterstitialAdSecondary();
  void ShowRewardedAdSecondary(std::function<void()> callback);
  void RequestRewardedAd();
  void ShowRewardedAd();
  void ShowRewardedAd(const RewardedAdEvent& rewardedAdEvent);

  bool IsRewardedAdAvailable() const;
  bool IsPrimaryRewardedAdAvailable() const;
  bool IsSecondaryRewardedAdAvailable() const;
  bool IsFirstTimeLoaded() const { return _isFirstTimeLoaded; }
  void IsFirstTimeLoaded(bool loaded) { _isFirstTimeLoaded = loaded; }

  RewardedAdDidFinishEvent& OnRewardedAdDidFinish() { return _onRewardedAdDidFinish; }
  // Nothing raises it; it is offered for subscribers all the same.
  InterstitialDidFinishOrFailEvent& OnLoadingInterstitialDidFinishOrFail() {
    return _OnLoadingInterstitialDidFinishOrFail;
  }

 private:
  // Tells the subscribers in the next frame update.
  void TellLater(RewardedAdResult result);
  AdsSettings& Settings() const;

  AdsSettings* adsSettings = nullptr;
  engine::Ref<engine::UiRect> _rectBannerSize;
  std::shared_ptr<AdsControllerClass> adsController;
  bool _isFirstTimeLoaded = false;
  std::shared_ptr<engine::RewardedAd> rewardedAd;
  RewardedAdDidFinishEvent _onRewardedAdDidFinish;
  InterstitialDidFinishOrFailEvent _OnLoadingInterstitialDidFinishOrFail;
};

}  // namespace game
