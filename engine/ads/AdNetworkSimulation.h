#pragma once
// How a simulated network behaves: how long a load takes, how often it fills, forced
// failures for tests, and how long the house ads hold the player. Times are real seconds, so
// ads load and count down while play is frozen.

#include <string>
#include <vector>

namespace engine {

struct AdNetworkSimulation {
  float loadDelaySeconds = 1.0f;
  // Share of loads that fill, from 0 to 1.
  float fillRate = 1.0f;
  // The next this many loads fail, whatever the fill rate.
  int failingLoads = 0;
  // The next this many shows of a full-screen ad (interstitial or video) fail.
  int failingShows = 0;
  // An interstitial's Close button waits this long.
  float closeDelaySeconds = 3.0f;
  // A video counts down this long before it has been watched.
  float videoSeconds = 5.0f;
  // The placements a video network serves (the primary network has none).
  std::vector<std::string> placements;
};

}  // namespace engine
