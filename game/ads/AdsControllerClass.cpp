/*
 * Links each request to show an interstitial with the event that ends it, and places a banner.
 * RequestInterstitial replaces the ad object and subscribes its handlers; the loaded handler shows
 * the ad if a callback waits, the failed handler turns to the secondary network, and the closed
 * handler runs the callback and requests the next ad. CallBackOfOnShowAd, callBackNeedsAd_ and
 * isAdShown carry the state of a show between these events. Banner creation and showing are queued
 * on the main-thread dispatcher, so the queued work checks again that its objects still exist.
 */
#include "game/ads/AdsControllerClass.h"

#include <utility>

#include "engine/ads/AdMainThreadDispatcher.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/ads/SecondaryAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdScreenSpace.h"
#include "game/ads/AdsSettings.h"

namespace game {
namespace {

// The secondary network's interstitial placement, which also serves its rewarded videos.
constexpr const char* kSecondaryPlacement = "Interstitial_Android";

int Truncated(float value) { return static_cast<int>(value); }

}  // namespace

// Keeps a pointer to the settings, which must therefore outlive this object.
AdsControllerClass::AdsControllerClass(AdsSettings& settings,
                                       engine::Ref<engine::UiRect> rectBannerSize)
    : adsSettings(&settings),
      _rectBannerSize(std::move(rectBannerSize)),
      _androidInterstitialId(kSecondaryPlacement),
      _androidRewardId(kSecondaryPlacement) {}

// The secondary network holds this object as a listener and the interstitial's handlers capture
// `this`, so both ties are cut before the members go.
AdsControllerClass::~AdsControllerClass() {
  engine::SecondaryAdNetwork::RemoveListener(*this);
  ForgetInterstitial();
}

void AdsControllerClass::InitPrimary() {
  engine::PrimaryAdNetwork::Initialize([](const engine::InitializationStatus& status) {
    for (const engine::AdapterStatus& adapter : status) {
      engine::Log("Ad adapter {}: {} ({})", adapter.name,
                  adapter.state == engine::AdapterState::Ready ? "ready" : "not ready",
                  adapter.description);
    }
  });
}

void AdsControllerClass::InitSecondary() {
  // Added before Initialize, so that events raised while the network starts are not missed.
  engine::SecondaryAdNetwork::AddListener(*this);
  engine::SecondaryAdNetwork::Initialize(adsSettings->SecondaryGameID(),
                                         adsSettings->IsTestModeEnabled());
}

void AdsControllerClass::InitManager() {
  InitPrimary();
  InitSecondary();
}

// The switches are tested here and not in the Request methods, which make their request whatever
// the settings say.
void AdsControllerClass::StartFetchingAds(const std::function<void()>& /*callBack*/) {
  if (adsSettings->IsLoadingInterstitialEnabled()) RequestInterstitial();
  if (adsSettings->IsBannerEnabled()) RequestBanner();
}

void AdsControllerClass::FetchingInterstitialAds() {
  if (adsSettings->IsLoadingInterstitialEnabled()) RequestInterstitial();
}

// The handlers come off before Destroy, so that no event of a discarded ad reaches this object.
void AdsControllerClass::ForgetInterstitial() {
  if (!_interstitial) return;
  _interstitial->OnAdLoaded().RemoveListener(subscriptions_.loaded);
  _interstitial->OnAdFailedToLoad().RemoveListener(subscriptions_.failed);
  _interstitial->OnAdOpening().RemoveListener(subscriptions_.opened);
  _interstitial->OnAdClosed().RemoveListener(subscriptions_.closed);
  _interstitial->Destroy();
  _interstitial.reset();
}

void AdsControllerClass::RequestInterstitial() {
  const std::string unitId = adsSettings->InterstitalId();
  engine::Log("Requesting interstitial '{}'", unitId);
  // A loaded ad is kept for the next show. One that is not loaded, whether still on its way or
  // failed, is thrown away and the load starts over.
  if (_interstitial) {
    if (_interstitial->IsLoaded()) return;
    ForgetInterstitial();
  }
  _interstitial = std::make_unique<engine::InterstitialAd>(unitId);
  subscriptions_.loaded = _interstitial->OnAdLoaded().AddListener([this] { HandleOnAdLoaded(); });
  subscriptions_.failed = _interstitial->OnAdFailedToLoad().AddListener(
      [this](const engine::AdError& error) { HandleOnAdFailedToLoad(error); });
  subscriptions_.opened = _interstitial->OnAdOpening().AddListener([this] { HandleOnAdOpened(); });
  subscriptions_.closed = _interstitial->OnAdClosed().AddListener([this] { HandleOnAdClosed(); });
  _interstitial->LoadAd(engine::AdRequest::Default());
}

// With no ad object it only requests one, and with one still loading it does nothing. An ad
// requested here appears on loading only if a callback waits; otherwise it stays ready for the
// next call.
void AdsControllerClass::ShowIntersitial() {
  engine::Log("Show interstitial");
  if (!_interstitial) {
    RequestInterstitial();
  } else if (_interstitial->IsLoaded()) {
    _interstitial->Show();
  }
}

void AdsControllerClass::ShowInterstitialWithCallBack(std::function<void()> CallBack) {
  engine::Log("Show interstitial with a completion");
  CallBackOfOnShowAd = std::move(CallBack);
  // Cleared for each new callback, so that the condition of a replaced reward does not pass to its
  // successor.
  callBackNeedsAd_ = false;
  isAdShown = false;
  if (_interstitial && _interstitial->IsLoaded()) {
    _interstitial->Show();
    // While this is set, a load result that arrives neither shows a second ad nor ends the wait;
    // the callback is left to the close event.
    isAdShown = true;
  } else {
    RequestInterstitial();
  }
}

void AdsControllerClass::ShowInterstitialForReward(std::function<void()> reward) {
  ShowInterstitialWithCallBack(std::move(reward));
  // Set after the call, which clears it for plain callbacks. From here RunPendingCallBack(false)
  // drops the reward instead of running it.
  callBackNeedsAd_ = true;
}

void AdsControllerClass::RunPendingCallBack(bool adShown) {
  std::function<void()> callBack = std::move(CallBackOfOnShowAd);
  // A moved-from std::function has unspecified content, so it is emptied explicitly: the handlers
  // test it to tell whether a callback waits.
  CallBackOfOnShowAd = nullptr;
  // Read and cleared before the callback runs, because the callback may request a rewarded
  // interstitial and set the flag for itself.
  const bool needsAd = callBackNeedsAd_;
  callBackNeedsAd_ = false;
  if (needsAd && !adShown) {
    engine::Log("No ad could be shown: nothing is paid");
    return;
  }
  if (callBack) callBack();
}

void AdsControllerClass::HandleOnAdLoaded() {
  engine::Log("Interstitial loaded");
  if (CallBackOfOnShowAd && !isAdShown) ShowIntersitial();
}

void AdsControllerClass::HandleOnAdFailedToLoad(const engine::AdError& error) {
  engine::Log("Interstitial failed to load: {}", error.message);
  if (!CallBackOfOnShowAd || isAdShown) return;
  if (IsSecondaryInterstitialAdAvailable()) {
    // The callback stays pending: OnSecondaryAdsDidFinish runs it when this ad ends.
    ShowInterstitialAdSecondary();
    return;
  }
  RunPendingCallBack(false);
}

void AdsControllerClass::HandleOnAdOpened() { engine::Log("Interstitial opened"); }

void AdsControllerClass::HandleOnAdClosed() {
  if (CallBackOfOnShowAd) {
    engine::Log("Ad closed: running its completion");
    RunPendingCallBack(true);
  }
  RequestInterstitial();
}

void AdsControllerClass::RequestBanner() {
  // Weak, because a shared copy would itself keep alive_ going, and the check in the queued work
  // would then pass after destruction.
  std::weak_ptr<char> alive = alive_;
  engine::AdMainThreadDispatcher::RunOnMainThread([this, alive] {
    if (alive.expired()) return;
    const engine::UiRect* rect = _rectBannerSize.Get();
    if (rect == nullptr) {
      engine::LogWarning("No rectangle to place the banner over");
      return;
    }
    const engine::Rect r = UiRectToScreenSpace(*rect);
    const engine::AdSize size{Truncated(convertPixelsToDp(r.width)),
                              Truncated(convertPixelsToDp(r.height))};
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_unique<engine::BannerView>(adsSettings->BannerId(), size,
                                                      Truncated(convertPixelsToDp(r.x)),
                                                      Truncated(convertPixelsToDp(r.y)));
    bannerView->OnAdLoaded().AddListener([this] { HandleOnAdLoadedBanner(); });
    bannerView->OnAdFailedToLoad().AddListener(
        [this](const engine::AdError& error) { HandleOnAdFailedToLoadBanner(error); });
    bannerView->OnAdClosed().AddListener([this] { HandleOnAdClosed(); });
    bannerView->LoadAd(engine::AdRequest::Default());
    bannerView->Hide();
  });
}

void AdsControllerClass::ShowBanner() { ShowBanner(_rectBannerSize); }

void AdsControllerClass::ShowBanner(const engine::Ref<engine::UiRect>& rectTransform) {
  std::weak_ptr<char> alive = alive_;
  // The count at the time of the call. If it is 3 here and HideBanner makes it 4 before the queued
  // work runs, the two differ and the banner stays hidden.
  const std::uint32_t hides = bannerHides_;
  // The rectangle reference is captured by copy, since the caller's argument may be gone when this
  // runs.
  engine::AdMainThreadDispatcher::RunOnMainThread([this, alive, rectTransform, hides] {
    if (alive.expired() || hides != bannerHides_) return;
    if (!bannerView) {
      engine::Log("Banner Is Null");
      return;
    }
    const engine::UiRect* rect = rectTransform.Get();
    // With no rectangle the banner is still shown, where it last stood.
    if (rect != nullptr) {
      const engine::Rect r = UiRectToScreenSpace(*rect);
      bannerView->SetPosition(Truncated(convertPixelsToDp(r.x)), Truncated(convertPixelsToDp(r.y)));
    }
    bannerView->Show();
  });
}

void AdsControllerClass::HideBanner() {
  if (!adsSettings->IsBannerEnabled()) engine::LogError("Banner not enabled");
  // Raised even when there is no banner yet, so that shows already queued are cancelled too.
  ++bannerHides_;
  if (bannerView) bannerView->Hide();
}

engine::Rect AdsControllerClass::UiRectToScreenSpace(const engine::UiRect& rTransform) const {
  return AdScreenRect(rTransform);
}

float AdsControllerClass::convertPixelsToDp(float px) const { return AdPixelsToDp(px); }

bool AdsControllerClass::IsSecondaryInterstitialAdAvailable() const {
  return engine::SecondaryAdNetwork::IsReady(_androidInterstitialId);
}

bool AdsControllerClass::IsSecondaryRewardedAdAvailable() const {
  return engine::SecondaryAdNetwork::IsReady(_androidRewardId);
}

void AdsControllerClass::ShowInterstitialAdSecondary() {
  if (IsSecondaryInterstitialAdAvailable())
    engine::SecondaryAdNetwork::Show(_androidInterstitialId);
}

void AdsControllerClass::ShowRewardedAdSecondary() {
  if (IsSecondaryRewardedAdAvailable()) engine::SecondaryAdNetwork::Show(_androidRewardId);
}

void AdsControllerClass::ShowRewardedAdSecondary(std::function<void()> callback) {
  OnClickCallBack = std::move(callback);
  ShowRewardedAdSecondary();
}

void AdsControllerClass::HandleOnAdLoadedBanner() { engine::Log("Banner loaded"); }

void AdsControllerClass::HandleOnAdFailedToLoadBanner(const engine::AdError& /*error*/) {}

void AdsControllerClass::OnSecondaryAdsReady(const std::string& /*placementId*/) {}

void AdsControllerClass::OnSecondaryAdsDidError(engine::SecondaryAdsError /*error*/,
                                                const std::string& message) {
  engine::Log("Secondary ad network error: {}", message);
}

void AdsControllerClass::OnSecondaryAdsDidStart(const std::string& /*placementId*/) {}

// Serves both uses of the secondary network: OnClickCallBack runs whatever the result, then the
// waiting interstitial callback is settled. Any result but Failed counts as an ad shown, so a
// reward is paid for it.
void AdsControllerClass::OnSecondaryAdsDidFinish(const std::string& /*placementId*/,
                                                 engine::SecondaryShowResult result) {
  if (OnClickCallBack) OnClickCallBack();
  RunPendingCallBack(result != engine::SecondaryShowResult::Failed);
}

void AdsControllerClass::OnSecondaryAdsAdLoaded(const std::string& placementId) {
  if (placementId == _androidRewardId)
    engine::Log("Secondary rewarded placement '{}' loaded", placementId);
}

void AdsControllerClass::OnSecondaryAdsFailedToLoad(const std::string& /*placementId*/,
                                                    engine::SecondaryAdsError /*error*/,
                                                    const std::string& /*message*/) {}

}  // namespace game
