/*
 * Lets a loaded interstitial be shown once and passes its events on to the game. Loading runs in
 * the shared State, while Show spends the ad and hands over to a HouseAdView. That view holds only
 * a weak pointer to the State, so it can outlive this object. Another show needs another LoadAd.
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdUnitState.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/core/Log.h"

namespace engine {

struct InterstitialAd::State : AdUnitState {
  using AdUnitState::AdUnitState;
  AdEvent<> loaded;
  AdEvent<const AdError&> failedToLoad;
  AdEvent<> opening;
  AdEvent<> closed;

  void RaiseLoaded() override { loaded.Invoke(); }
  void RaiseFailedToLoad(const AdError& error) override { failedToLoad.Invoke(error); }
};

InterstitialAd::InterstitialAd(std::string unitId)
    : state_(std::make_shared<State>(std::move(unitId))) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

const std::string& InterstitialAd::UnitId() const { return state_->UnitId(); }
AdEvent<>& InterstitialAd::OnAdLoaded() { return state_->loaded; }
AdEvent<const AdError&>& InterstitialAd::OnAdFailedToLoad() { return state_->failedToLoad; }
AdEvent<>& InterstitialAd::OnAdOpening() { return state_->opening; }
AdEvent<>& InterstitialAd::OnAdClosed() { return state_->closed; }

void InterstitialAd::LoadAd(const AdRequest& /*request*/) { state_->Load(); }

bool InterstitialAd::IsLoaded() const { return state_->IsLoaded(); }

void InterstitialAd::Show() {
  Scene* scene = AdRuntime::DisplayScene();
  // A refused show returns before the failure draw, so it does not use up a forced failure.
  if (!state_->IsLoaded() || scene == nullptr) {
    LogWarning("Interstitial '{}' is not ready to be shown", state_->UnitId());
    return;
  }
  // Spent before any event is raised, so a listener that asks finds the ad no longer loaded.
  state_->Spend();
  // This extra owner keeps the State alive if a listener destroys the InterstitialAd during an
  // event.
  std::shared_ptr<State> state = state_;
  if (AdRuntime::DrawShowFailure(PrimaryAdNetwork::Simulation())) {
    // Told through the ad's failure event, at once: the ad is spent and, as after a failed
    // load, whoever waits on it falls back or goes on without it.
    state->failedToLoad.Invoke({AdErrorCode::Simulated, "the interstitial could not be shown"});
    return;
  }
  HouseAdView::Options options;
  options.kind = HouseAdKind::Interstitial;
  options.testAd = PrimaryAdNetwork::IsTestUnit(state->UnitId());
  options.closeDelaySeconds = PrimaryAdNetwork::Simulation().closeDelaySeconds;
  options.onClosed = [weak = std::weak_ptr<State>(state)] {
    // If the ad was destroyed while on screen, the view still closes but no event is raised.
    if (auto held = weak.lock(); held && !held->IsDestroyed()) held->closed.Invoke();
  };
  HouseAdView::Open(*scene, std::move(options));
  // Raised after Open, so listeners can already find the view through HouseAdView::Showing.
  state->opening.Invoke();
}

void InterstitialAd::Destroy() {
  state_->Destroy();
  state_->loaded.RemoveAllListeners();
  state_->failedToLoad.RemoveAllListeners();
  state_->opening.RemoveAllListeners();
  state_->closed.RemoveAllListeners();
}

}  // namespace engine
