#pragma once
// A primary-network rewarded video for one unit identifier: load it, ask whether it is
// loaded, show it once. Shown, a house video counts down; watched to its end it earns the
// reward; skipping or closing it ends it.

#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdReward.h"

namespace engine {

class RewardedAd {
 public:
  explicit RewardedAd(std::string unitId);
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;
  ~RewardedAd();

  const std::string& UnitId() const;
  AdEvent<>& OnAdLoaded();
  AdEvent<const AdError&>& OnAdFailedToLoad();
  AdEvent<>& OnAdOpening();
  AdEvent<const AdError&>& OnAdFailedToShow();
  AdEvent<const AdReward&>& OnUserEarnedReward();
  AdEvent<>& OnAdClosed();

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows a loaded video; otherwise (or when the simulation fails the show) failed-to-show.
  void Show();
  void Destroy();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
