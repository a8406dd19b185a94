#pragma once
// The advertising settings: the two networks' account and unit identifiers, which formats
// are requested, and test mode. Authored in content/ads/ad_settings.json (the identifiers
// are settings, never code). In test mode the four unit identifiers read as the primary
// network's test identifiers and their setters keep the stored values.
//
// The asset has no runtime copies: its setters change the authored values for the rest of
// the process, and a reload reads the file again. A bad file is logged with its line and
// leaves the values as they were (a fresh process: every switch off, identifiers empty).

#include <string>

#include "engine/ads/AdSize.h"
#include "game/ads/BannerSize.h"
#include "game/state/SharedAsset.h"

namespace game {

class ContentFile;

class AdsSettings : public SharedAsset {
 public:
  static AdsSettings& Instance();
  // Sets the authored values from a settings file; throws ContentError (file, line, field).
  void ReadAuthored(const ContentFile& file);
  void OnAfterDeserialize() override {}

  const std::string& SecondaryGameID() const { return secondaryGameID; }
  void SecondaryGameID(std::string value) { secondaryGameID = std::move(value); }
  bool IsTestModeEnabled() const { return isTestModeEnabled; }
  void IsTestModeEnabled(bool value) { isTestModeEnabled = value; }
  bool IsPrimaryNetworkEnabled() const { return isPrimaryNetworkEnabled; }
  void IsPrimaryNetworkEnabled(bool value) { isPrimaryNetworkEnabled = value; }
  bool IsLoadingInterstitialEnabled() const { return isLoadingInterstitialEnabled; }
  void IsLoadingInterstitialEnabled(bool value) { isLoadingInterstitialEnabled = value; }
  std::string NativeAdvanceId() const;
  void NativeAdvanceId(std::string value);
  std::string InterstitalId() const;
  void InterstitalId(std::string value);
  bool IsRewardedAdEnabled() const { return isRewardedEnabled; }
  void IsRewardedAdEnabled(bool value) { isRewardedEnabled = value; }
  std::string RewardedAdId() const;
  void RewardedAdId(std::string value);
  bool IsBannerEnabled() const { return isBannerEnabled; }
  void IsBannerEnabled(bool value) { isBannerEnabled = value; }
  std::string BannerId() const;
  void BannerId(std::string value);
  engine::AdPosition BannerPosition() const { return bannerPosition; }
  void BannerPosition(engine::AdPosition value) { bannerPosition = value; }
  game::BannerSize BannerSize() const { return bannerSize; }
  void BannerSize(game::BannerSize value) { bannerSize = value; }
  bool DelayAppMeasurementInit() const { return delayAppMeasurementInit; }
  void DelayAppMeasurementInit(bool value) { delayAppMeasurementInit = value; }

 private:
  // An identifier's setter stores only outside test mode.
  void StoreId(std::string& field, std::string value);

  std::string secondaryGameID;
  bool isTestModeEnabled = false;
  bool isPrimaryNetworkEnabled = false;
  bool isLoadingInterstitialEnabled = false;
  std::string _nativeAdvanceId;
  std::string interstitalId;
  bool isRewardedEnabled = false;
  std::string rewardedAdId;
  bool isBannerEnabled = false;
  std::string bannerId;
  engine::AdPosition bannerPosition = engine::AdPosition::Top;
  game::BannerSize bannerSize = game::BannerSize::Banner;
  bool delayAppMeasurementInit = false;
};

}  // namespace game
