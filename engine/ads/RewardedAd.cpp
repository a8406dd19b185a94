/*
 * Runs one rewarded ad from load to close, with its events and load status in a shared State.
 * LoadAd and IsLoaded pass straight to that state, which reports a load's outcome through the two
 * Raise overrides. Show spends the load, then raises failed-to-show or opens a house video whose
 * callbacks raise the reward and the close.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/AdUnitState.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/PrimaryAdNetwork.h"

namespace engine {

struct RewardedAd::State : AdUnitState {
  using AdUnitState::AdUnitState;
  AdEvent<> loaded;
  AdEvent<const AdError&> failedToLoad;
  AdEvent<> opening;
  AdEvent<const AdError&> failedToShow;
  AdEvent<const AdReward&> earned;
  AdEvent<> closed;

  void RaiseLoaded() override { loaded.Invoke(); }
  void RaiseFailedToLoad(const AdError& error) override { failedToLoad.Invoke(error); }
};

RewardedAd::RewardedAd(std::string unitId) : state_(std::make_shared<State>(std::move(unitId))) {}

RewardedAd::~RewardedAd() { Destroy(); }

const std::string& RewardedAd::UnitId() const { return state_->UnitId(); }
AdEvent<>& RewardedAd::OnAdLoaded() { return state_->loaded; }
AdEvent<const AdError&>& RewardedAd::OnAdFailedToLoad() { return state_->failedToLoad; }
AdEvent<>& RewardedAd::OnAdOpening() { return state_->opening; }
AdEvent<const AdError&>& RewardedAd::OnAdFailedToShow() { return state_->failedToShow; }
AdEvent<const AdReward&>& RewardedAd::OnUserEarnedReward() { return state_->earned; }
AdEvent<>& RewardedAd::OnAdClosed() { return state_->closed; }

void RewardedAd::LoadAd(const AdRequest& /*request*/) { state_->Load(); }

bool RewardedAd::IsLoaded() const { return state_->IsLoaded(); }

void RewardedAd::Show() {
  if (state_->IsDestroyed()) return;
  // This copy keeps the state alive if a listener destroys the ad while one of the events below is
  // being raised.
  std::shared_ptr<State> state = state_;
  Scene* scene = AdRuntime::DisplayScene();
  if (!state->IsLoaded() || scene == nullptr) {
    state->failedToShow.Invoke({AdErrorCode::NotReady, "the rewarded ad is not ready"});
    return;
  }
  // Spent before the failure is drawn, so a show that fails uses up the load as well.
  state->Spend();
  if (AdRuntime::DrawShowFailure(PrimaryAdNetwork::Simulation())) {
    state->failedToShow.Invoke({AdErrorCode::Simulated, "the rewarded ad could not be shown"});
    return;
  }
  // The video's callbacks hold the state weakly: once the ad is gone the lock fails, and neither
  // reward nor close is raised.
  const std::weak_ptr<State> weak = state;
  HouseAdView::Options options;
  options.kind = HouseAdKind::Video;
  options.testAd = PrimaryAdNetwork::IsTestUnit(state->UnitId());
  options.videoSeconds = PrimaryAdNetwork::Simulation().videoSeconds;
  options.onWatched = [weak] {
    if (auto held = weak.lock(); held && !held->IsDestroyed()) held->earned.Invoke(AdReward{});
  };
  options.onClosed = [weak] {
    if (auto held = weak.lock(); held && !held->IsDestroyed()) held->closed.Invoke();
  };
  HouseAdView::Open(*scene, std::move(options));
  state->opening.Invoke();
}

void RewardedAd::Destroy() {
  // Marked destroyed first, which is what the callbacks of a video still open check. The
  // destructor runs this again after an explicit Destroy, so each step has to bear repeating.
  state_->Destroy();
  state_->loaded.RemoveAllListeners();
  state_->failedToLoad.RemoveAllListeners();
  state_->opening.RemoveAllListeners();
  state_->failedToShow.RemoveAllListeners();
  state_->earned.RemoveAllListeners();
  state_->closed.RemoveAllListeners();
}

}  // namespace engine
