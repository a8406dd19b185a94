#pragma once
// What the secondary video network tells the game: placements ready or failed to load,
// errors, and each shown video's start and finish.

#include <cstdint>
#include <string>

namespace engine {

enum class SecondaryAdsError : std::int32_t {
  NotInitialized = 0,
  InitializeFailed = 1,
  NoFill = 2,
  ShowError = 3
};
enum class SecondaryShowResult : std::int32_t { Failed = 0, Skipped = 1, Completed = 2 };

class SecondaryAdsListener {
 public:
  virtual ~SecondaryAdsListener() = default;
  virtual void OnSecondaryAdsReady(const std::string& placementId) = 0;
  virtual void OnSecondaryAdsDidError(SecondaryAdsError error, const std::string& message) = 0;
  virtual void OnSecondaryAdsDidStart(const std::string& placementId) = 0;
  virtual void OnSecondaryAdsDidFinish(const std::string& placementId,
                                       SecondaryShowResult result) = 0;
  virtual void OnSecondaryAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnSecondaryAdsFailedToLoad(const std::string& placementId, SecondaryAdsError error,
                                          const std::string& message) = 0;
};

}  // namespace engine
