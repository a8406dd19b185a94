#pragma once
// The primary ad network: banners, interstitials and rewarded videos through loadable ad
// objects (InterstitialAd, RewardedAd, BannerView) per unit identifier, and a main-thread
// dispatcher (AdMainThreadDispatcher). It serves our own house ads and sends nothing over
// the network. Its test unit identifiers always name test ads; every event reaches the game
// on the main thread.

#include <functional>
#include <string_view>

#include "engine/ads/AdNetworkSimulation.h"
#include "engine/ads/AdapterStatus.h"

namespace engine {

class PrimaryAdNetwork {
 public:
  static constexpr std::string_view kTestInterstitialUnitId = "quarrowen-test/interstitial";
  static constexpr std::string_view kTestRewardedUnitId = "quarrowen-test/rewarded";
  static constexpr std::string_view kTestBannerUnitId = "quarrowen-test/banner";
  static constexpr std::string_view kTestNativeUnitId = "quarrowen-test/native";

  // Starts the network; `onComplete` gets each adapter's readiness in the next frame update.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static bool IsInitialized();
  static bool IsTestUnit(std::string_view unitId);

  // How the simulation behaves; changes apply to later loads and shows.
  static AdNetworkSimulation& Simulation();
  // A fresh network with the default simulation and no queued work (tests).
  static void Reset();
};

}  // namespace engine
