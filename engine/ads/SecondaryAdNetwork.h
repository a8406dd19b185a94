#pragma once
// The secondary video network: started with a game identifier and a test flag, it loads each
// of its placements, tells its listeners, and shows a ready placement by name as a house
// video that counts down and can be skipped. A shown placement loads again afterwards; a
// placement that failed to load tries again a little later. No network traffic.

#include <string>
#include <string_view>

#include "engine/ads/AdNetworkSimulation.h"
#include "engine/ads/SecondaryAdsListener.h"

namespace engine {

class SecondaryAdNetwork {
 public:
  // A failed placement load is tried again after this many real seconds.
  static constexpr float kRetrySeconds = 30.0f;

  // Listeners must remove themselves before they are destroyed.
  static void AddListener(SecondaryAdsListener& listener);
  static void RemoveListener(SecondaryAdsListener& listener);

  static void Initialize(const std::string& gameId, bool testMode);
  static bool IsInitialized();
  static bool IsTestMode();
  static bool IsReady(std::string_view placementId);
  static void Show(std::string_view placementId);

  // How the simulation behaves; its placements default to "Interstitial_Android" and
  // "rewardedVideo".
  static AdNetworkSimulation& Simulation();
  // A fresh network: no listeners, not started, the default simulation (tests).
  static void Reset();
};

}  // namespace engine
