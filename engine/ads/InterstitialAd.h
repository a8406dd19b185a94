#pragma once
// A primary-network interstitial for one unit identifier: load it, ask whether it is loaded,
// show it once. Shown, it covers the screen with a house ad until the player closes it.

#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace engine {

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unitId);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;
  ~InterstitialAd();

  const std::string& UnitId() const;
  AdEvent<>& OnAdLoaded();
  AdEvent<const AdError&>& OnAdFailedToLoad();
  AdEvent<>& OnAdOpening();
  AdEvent<>& OnAdClosed();

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows a loaded ad; an ad not loaded (or already shown) shows nothing. A show the
  // simulation makes fail spends the ad and raises the failure event instead.
  void Show();
  // No more loads or events; an ad on the screen stays until the player closes it.
  void Destroy();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
