/*
 * Passes interstitial and banner calls on to a driver that exists only after StartInit, and runs
 * rewarded videos itself. Outcomes of a primary video come in as ad events, are queued for the
 * main thread and then reach the subscribers. Closing a video requests the next one, which is how
 * one is kept ready between shows.
 */
#include "game/ads/AdsController.h"

#include <utility>

#include "engine/ads/AdMainThreadDispatcher.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/SecondaryAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdsSettings.h"

namespace game {
namespace {

engine::Ref<AdsController>& Registered() {
  static engine::Ref<AdsController> facade;
  return facade;
}

}  // namespace

AdsController* AdsController::Instance() { return Registered().Get(); }

AdsController& AdsController::Create(engine::Scene& scene, AdsSettings& settings) {
  // A standard banner's shape in the canvas's reference units.
  constexpr engine::Vec2 kBannerSize{640.0f, 100.0f};
  engine::SceneObject& object = scene.CreateObject("AdsController");
  object.AddComponent<engine::Canvas>();
  engine::UiRect& rect = engine::UiRect::Create(scene, &object, "BannerRect");
  // Anchor and pivot are both at the bottom centre, so the rectangle reaches 320 units to each
  // side of the middle and 100 units up from the bottom edge.
  rect.Anchor({0.5f, 0.0f});
  rect.Pivot({0.5f, 0.0f});
  rect.SizeDelta(kBannerSize);
  AdsController& facade = object.AddComponent<AdsController>();
  // Only a pointer is kept, so the settings must outlive the facade. Both this and the rectangle
  // have to be set before StartInit, which hands them to the driver.
  facade.AdsSettingsAsset(settings);
  facade.RectBannerSize(rect);
  return facade;
}

// The first facade stays registered. A later one returns before it registers or is kept across
// loads, so Instance() goes on giving the first.
void AdsController::OnCreate() {
  if (AdsController* registered = Instance(); registered != nullptr && registered != this) {
    Object().Destroy();
    return;
  }
  Registered() = this;
  Object().KeepAcrossLoads();
}

AdsSettings& AdsController::Settings() const {
  // The start scene wires the one settings asset; unwired, it is the same asset.
  return adsSettings != nullptr ? *adsSettings : AdsSettings::Instance();
}

void AdsController::StartInit() {
  // Once a run: a second start would drop the driver with whatever it was waiting for.
  if (IsStarted()) return;
  IsFirstTimeLoaded(false);
  // IsStarted() tests this pointer, so from here on another StartInit returns at once and the
  // forwarding methods reach the driver.
  adsController = std::make_shared<AdsControllerClass>(Settings(), _rectBannerSize);
  adsController->InitPrimary();
  adsController->InitSecondary();
  RequestRewardedAd();
}

void AdsController::StartAdsFetching(const std::function<void()>& callback) {
  if (adsController) adsController->StartFetchingAds(callback);
  if (callback) callback();
}

// Does nothing before StartInit, when there is no driver to ask.
void AdsController::RequestInterstitail() {
  if (adsController) adsController->RequestInterstitial();
}

void AdsController::ShowInterstitial() {
  if (adsController) adsController->ShowIntersitial();
}

void AdsController::ShowInterstitialWithCallBack(std::function<void()> CallBack) {
  if (adsController) {
    adsController->ShowInterstitialWithCallBack(std::move(CallBack));
    return;
  }
  // Not started: no interstitial can be shown, and the caller still goes on.
  if (CallBack) CallBack();
}

void AdsController::ShowBanner() {
  if (adsController) adsController->ShowBanner();
}

void AdsController::HideBanner() {
  if (adsController) adsController->HideBanner();
}

void AdsController::ShowRewardSimpleAdOutSide(std::function<void()> Callback) {
  // A reward is for an ad seen: not started, there is none to see and nothing is paid.
  if (adsController) adsController->ShowInterstitialForReward(std::move(Callback));
}

// Takes no callback: the outcome of a primary video goes to the OnRewardedAdDidFinish subscribers.
void AdsController::ShowRewardVideoAdOutSide() { ShowRewardedAd(); }

void AdsController::ShowInterstitialAdSecondary() {
  if (adsController) adsController->ShowInterstitialAdSecondary();
}

void AdsController::ShowRewardedAdSecondary(std::function<void()> callback) {
  if (!adsController) return;
  // The callback is stored before the ad is shown, so it is in place when the driver needs it. The
  // driver has one such slot, and a later call replaces what it holds. Before StartInit the
  // callback is dropped without being run.
  adsController->OnClickCallBack = std::move(callback);
  adsController->ShowRewardedAdSecondary();
}

// A loaded video is kept, so repeated calls are harmless. Otherwise, if the settings allow
// rewarded ads, a new video object takes the place of the current one. The listeners are added
// before LoadAd so that no event of the load can be missed.
void AdsController::RequestRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) return;
  if (!Settings().IsRewardedAdEnabled()) return;
  rewardedAd = std::make_shared<engine::RewardedAd>(Settings().RewardedAdId());
  rewardedAd->OnAdLoaded().AddListener([] {});
  // A failed load is left as it is: no retry.
  rewardedAd->OnAdFailedToLoad().AddListener([](const engine::AdError&) {});
  rewardedAd->OnAdOpening().AddListener([] { engine::Log("Rewarded video opening"); });
  rewardedAd->OnAdFailedToShow().AddListener(
      [this](const engine::AdError&) { TellLater(RewardedAdResult::Failed); });
  rewardedAd->OnUserEarnedReward().AddListener(
      [this](const engine::AdReward&) { TellLater(RewardedAdResult::Finished); });
  // Every close is told as Skipped, including one that follows an earned reward, so a subscriber
  // can hear Finished and then Skipped for the same video.
  rewardedAd->OnAdClosed().AddListener([this] {
    TellLater(RewardedAdResult::Skipped);
    RequestRewardedAd();
  });
  rewardedAd->LoadAd(engine::AdRequest::Default());
}

// The queued task holds a Ref instead of a bare pointer: if the facade is destroyed before the
// task runs, Get() gives null and the result is dropped.
void AdsController::TellLater(RewardedAdResult result) {
  engine::AdMainThreadDispatcher::RunOnMainThread(
      [facade = engine::Ref<AdsController>(this), result] {
        if (AdsController* alive = facade.Get()) alive->_onRewardedAdDidFinish.Invoke(result, "");
      });
}

bool AdsController::IsPrimaryRewardedAdAvailable() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

bool AdsController::IsSecondaryRewardedAdAvailable() const {
  return engine::SecondaryAdNetwork::IsReady(kSecondaryRewardedPlacement);
}

bool AdsController::IsRewardedAdAvailable() const {
  return IsPrimaryRewardedAdAvailable() || IsSecondaryRewardedAdAvailable();
}

void AdsController::ShowRewardedAd() {
  // This handler runs only when no video is available, so that subscribers hear of that failure
  // too. It invokes them directly, within the call, not through TellLater.
  ShowRewardedAd([this](RewardedAdResult result, std::string message) {
    _onRewardedAdDidFinish.Invoke(result, std::move(message));
  });
}

// The primary video goes first and the secondary network is asked only when that one is not
// loaded. The event passed in is called only if neither is ready; once a video is shown, this
// method returns without calling it.
void AdsController::ShowRewardedAd(const RewardedAdEvent& rewardedAdEvent) {
  if (IsRewardedAdAvailable()) {
    if (IsPrimaryRewardedAdAvailable()) {
      // Keeps the video alive through its own events.
      const std::shared_ptr<engine::RewardedAd> video = rewardedAd;
      video->Show();
      return;
    }
    if (IsSecondaryRewardedAdAvailable()) {
      engine::SecondaryAdNetwork::Show(kSecondaryRewardedPlacement);
      return;
    }
  }
  if (rewardedAdEvent) rewardedAdEvent(RewardedAdResult::Failed, "don't know why");
}

}  // namespace game
