/*
 * Simulates a video network in one process-wide state that the static methods share. Initialize
 * starts a delayed load for each placement; a load ends in a drawn fill or in a retry. Show takes
 * a ready placement, opens a house video, and loads the placement again once the video closes.
 * Outcomes reach the game through TellListeners.
 */
#include "engine/ads/SecondaryAdNetwork.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/ads/AdRuntime.h"
#include "engine/ads/HouseAdView.h"

namespace engine {
namespace {

AdNetworkSimulation DefaultSimulation() {
  AdNetworkSimulation simulation;
  simulation.placements = {"Interstitial_Android", "rewardedVideo"};
  return simulation;
}

struct SecondaryState {
  std::vector<SecondaryAdsListener*> listeners;
  bool initialized = false;
  bool testMode = false;
  // The transparent comparison lets IsReady look up a string_view without building a string.
  std::map<std::string, bool, std::less<>> ready;
  AdNetworkSimulation simulation = DefaultSimulation();
};

SecondaryState& State() {
  static SecondaryState state;
  return state;
}

// A listener that removes itself (or another) while being told is not told any further.
template <typename Tell>
void TellListeners(Tell&& tell) {
  // Iterates over a copy because a listener may add or remove listeners while being told, which
  // changes the real list. One added meanwhile waits for the next event.
  const std::vector<SecondaryAdsListener*> snapshot = State().listeners;
  for (SecondaryAdsListener* listener : snapshot) {
    const auto& now = State().listeners;
    // Only the pointer is compared, so a listener that was removed and then destroyed is not
    // touched.
    if (std::find(now.begin(), now.end(), listener) != now.end()) tell(*listener);
  }
}

void LoadPlacement(const std::string& placement, double delay) {
  State().ready[placement] = false;
  // The name is captured by value, since the caller's string may be gone when the delay is over.
  AdRuntime::After(delay, [placement] {
    SecondaryState& state = State();
    // After a Reset the network is not started, so a load still pending ends here without telling
    // anyone.
    if (!state.initialized) return;
    if (!AdRuntime::DrawFill(state.simulation)) {
      TellListeners([&](SecondaryAdsListener& listener) {
        listener.OnSecondaryAdsFailedToLoad(placement, SecondaryAdsError::NoFill,
                                            "no video to show");
      });
      // Schedules itself again with the longer delay, without a limit on attempts; the placement
      // stays not ready until a draw succeeds.
      LoadPlacement(placement, SecondaryAdNetwork::kRetrySeconds);
      return;
    }
    state.ready[placement] = true;
    TellListeners(
        [&](SecondaryAdsListener& listener) { listener.OnSecondaryAdsAdLoaded(placement); });
    TellListeners([&](SecondaryAdsListener& listener) { listener.OnSecondaryAdsReady(placement); });
  });
}

}  // namespace

void SecondaryAdNetwork::AddListener(SecondaryAdsListener& listener) {
  auto& listeners = State().listeners;
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
    listeners.push_back(&listener);
}

void SecondaryAdNetwork::RemoveListener(SecondaryAdsListener& listener) {
  std::erase(State().listeners, &listener);
}

void SecondaryAdNetwork::Initialize(const std::string& gameId, bool testMode) {
  SecondaryState& state = State();
  if (state.initialized) return;
  if (gameId.empty()) {
    // Reported through a posted task, not from within this call. The network stays unstarted, so a
    // later call with an identifier can still start it.
    AdRuntime::Post([] {
      TellListeners([](SecondaryAdsListener& listener) {
        listener.OnSecondaryAdsDidError(SecondaryAdsError::InitializeFailed, "no game identifier");
      });
    });
    return;
  }
  // Set before the loads are scheduled, because their callbacks give up when the network is not
  // started.
  state.initialized = true;
  state.testMode = testMode;
  for (const std::string& placement : state.simulation.placements) {
    LoadPlacement(placement, state.simulation.loadDelaySeconds);
  }
}

bool SecondaryAdNetwork::IsInitialized() { return State().initialized; }
bool SecondaryAdNetwork::IsTestMode() { return State().testMode; }

bool SecondaryAdNetwork::IsReady(std::string_view placementId) {
  const auto& ready = State().ready;
  const auto found = ready.find(placementId);
  return found != ready.end() && found->second;
}

void SecondaryAdNetwork::Show(std::string_view placementId) {
  SecondaryState& state = State();
  Scene* scene = AdRuntime::DisplayScene();
  // An unknown placement, one still loading and a missing scene all end in ShowError; before
  // Initialize the error is NotInitialized.
  if (!state.initialized || !IsReady(placementId) || scene == nullptr) {
    const std::string message = "placement '" + std::string(placementId) + "' is not ready";
    TellListeners([&](SecondaryAdsListener& listener) {
      listener.OnSecondaryAdsDidError(
          state.initialized ? SecondaryAdsError::ShowError : SecondaryAdsError::NotInitialized,
          message);
    });
    return;
  }
  // An own copy, because the callbacks run after the caller's view may have become invalid.
  std::string placement(placementId);
  // Cleared before the outcome is known, so a listener that calls Show again from one of the
  // events below gets an error and no second video.
  state.ready[placement] = false;
  if (AdRuntime::DrawShowFailure(state.simulation)) {
    // A show that fails finishes at once with nothing on the screen; the placement loads again.
    TellListeners([&](SecondaryAdsListener& listener) {
      listener.OnSecondaryAdsDidFinish(placement, SecondaryShowResult::Failed);
    });
    LoadPlacement(placement, state.simulation.loadDelaySeconds);
    return;
  }
  HouseAdView::Options options;
  options.kind = HouseAdKind::Video;
  options.testAd = state.testMode;
  options.videoSeconds = state.simulation.videoSeconds;
  // Whether the video ran to its end decides the finish's result.
  auto watched = std::make_shared<bool>(false);
  // Both callbacks share this flag, which outlives Show; a close that comes before it is set
  // counts as Skipped.
  options.onWatched = [watched] { *watched = true; };
  options.onClosed = [placement, watched] {
    if (!State().initialized) return;
    const SecondaryShowResult result =
        *watched ? SecondaryShowResult::Completed : SecondaryShowResult::Skipped;
    TellListeners([&](SecondaryAdsListener& listener) {
      listener.OnSecondaryAdsDidFinish(placement, result);
    });
    // The next load waits for the close, so the placement is not ready while its own video is on
    // the screen.
    LoadPlacement(placement, State().simulation.loadDelaySeconds);
  };
  HouseAdView::Open(*scene, std::move(options));
  TellListeners(
      [&](SecondaryAdsListener& listener) { listener.OnSecondaryAdsDidStart(placement); });
}

AdNetworkSimulation& SecondaryAdNetwork::Simulation() { return State().simulation; }

void SecondaryAdNetwork::Reset() {
  // Assigned in place, so a reference obtained earlier from Simulation stays valid and now shows
  // the defaults.
  State() = SecondaryState{};
  AdRuntime::Reset();
}

}  // namespace engine
