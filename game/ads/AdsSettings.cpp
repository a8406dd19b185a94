/*
 * Loads the advertising settings into one process-wide object and answers with test identifiers
 * while test mode is on. Instance registers the object together with its loader, which hands the
 * file to ReadAuthored. The identifier getters choose between the stored value and the network's
 * test one on each call, so a change of mode shows at the next read without touching what is
 * stored.
 */
#include "game/ads/AdsSettings.h"

#include "engine/ads/PrimaryAdNetwork.h"
#include "game/ads/AdPositionNames.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;
using Network = engine::PrimaryAdNetwork;

}  // namespace

AdsSettings& AdsSettings::Instance() {
  static AdsSettings asset;
  // A static, so the asset is adopted once, on the first call; the comma operator only gives the
  // bool a value. The lambdas use asset without capturing it, which works because it is static
  // too.
  [[maybe_unused]] static const bool adopted =
      (AdoptSharedAsset(asset,
                        [] {
                          ContentFile::LoadWith(
                              ContentDirectory() / "ads" / "ad_settings.json",
                              [](const ContentFile& file) { asset.ReadAuthored(file); });
                        }),
       true);
  return asset;
}

void AdsSettings::ReadAuthored(const ContentFile& file) {
  // A new setting needs its name in this list as well as a read below.
  file.OnlyFields(Pointer(), {"secondaryGameID", "isTestModeEnabled", "isPrimaryNetworkEnabled",
                              "isLoadingInterstitialEnabled", "_nativeAdvanceId", "interstitalId",
                              "isRewardedEnabled", "rewardedAdId", "isBannerEnabled", "bannerId",
                              "bannerPosition", "bannerSize", "delayAppMeasurementInit"});
  // Read whole before anything changes, so that a bad file leaves the values as they were.
  AdsSettings read;
  read.secondaryGameID = file.String(Pointer("/secondaryGameID"));
  read.isTestModeEnabled = file.Bool(Pointer("/isTestModeEnabled"));
  read.isPrimaryNetworkEnabled = file.Bool(Pointer("/isPrimaryNetworkEnabled"));
  read.isLoadingInterstitialEnabled = file.Bool(Pointer("/isLoadingInterstitialEnabled"));
  read._nativeAdvanceId = file.String(Pointer("/_nativeAdvanceId"));
  read.interstitalId = file.String(Pointer("/interstitalId"));
  read.isRewardedEnabled = file.Bool(Pointer("/isRewardedEnabled"));
  read.rewardedAdId = file.String(Pointer("/rewardedAdId"));
  read.isBannerEnabled = file.Bool(Pointer("/isBannerEnabled"));
  read.bannerId = file.String(Pointer("/bannerId"));
  read.bannerPosition = file.Enum<engine::AdPosition>(Pointer("/bannerPosition"));
  // Qualified because inside the class BannerSize alone names the accessor.
  read.bannerSize = file.Enum<game::BannerSize>(Pointer("/bannerSize"));
  read.delayAppMeasurementInit = file.Bool(Pointer("/delayAppMeasurementInit"));
  *this = read;
}

// In test mode the value is dropped, not kept for later: when test mode ends, the getter returns
// the identifier stored before.
void AdsSettings::StoreId(std::string& field, std::string value) {
  if (!isTestModeEnabled) field = std::move(value);
}

std::string AdsSettings::NativeAdvanceId() const {
  return isTestModeEnabled ? std::string(Network::kTestNativeUnitId) : _nativeAdvanceId;
}
void AdsSettings::NativeAdvanceId(std::string value) {
  StoreId(_nativeAdvanceId, std::move(value));
}

std::string AdsSettings::InterstitalId() const {
  return isTestModeEnabled ? std::string(Network::kTestInterstitialUnitId) : interstitalId;
}
void AdsSettings::InterstitalId(std::string value) { StoreId(interstitalId, std::move(value)); }

std::string AdsSettings::RewardedAdId() const {
  return isTestModeEnabled ? std::string(Network::kTestRewardedUnitId) : rewardedAdId;
}
void AdsSettings::RewardedAdId(std::string value) { StoreId(rewardedAdId, std::move(value)); }

// RequestBanner asks for this each time, so a changed identifier reaches the next banner, not the
// one already made.
std::string AdsSettings::BannerId() const {
  return isTestModeEnabled ? std::string(Network::kTestBannerUnitId) : bannerId;
}
void AdsSettings::BannerId(std::string value) { StoreId(bannerId, std::move(value)); }

}  // namespace game
