// The ad settings asset: the shipped file, test mode's identifiers, and bad files named by
// file, line and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/core/Log.h"
#include "game/ads/AdsSettings.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedAsset.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using engine::PrimaryAdNetwork;
using game::AdsSettings;
using game::ContentError;
using game::ContentFile;

const char* const kGood = R"({
  "secondaryGameID": "7654321",
  "isTestModeEnabled": false,
  "isPrimaryNetworkEnabled": true,
  "isLoadingInterstitialEnabled": true,
  "_nativeAdvanceId": "n/1",
  "interstitalId": "i/1",
  "isRewardedEnabled": true,
  "rewardedAdId": "r/1",
  "isBannerEnabled": false,
  "bannerId": "b/1",
  "bannerPosition": "Bottom",
  "bannerSize": "Leaderboard",
  "delayAppMeasurementInit": true
})";

// The good file with the text `from` replaced by `to`.
std::string Changed(const std::string& from, const std::string& to) {
  std::string text = kGood;
  const std::size_t at = text.find(from);
  // EXPECT is used because ASSERT can't stand in a function that returns a value. If the text is
  // missing, the replace below throws std::out_of_range, so the test still fails and this message
  // says which text was sought.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// Gives the error's text, or an empty string if the file was read. Other exception types pass
// through and fail the test. The settings belong to the caller, who can then check what a failed
// read left in them.
std::string ErrorOf(const std::string& text, AdsSettings& settings) {
  try {
    // The path is a label for the messages; the content comes from the string.
    settings.ReadAuthored(ContentFile::Parse(text, "content/ads/ad_settings.json"));
  } catch (const ContentError& error) {
    return error.what();
  }
  return "";
}

TEST(AdsSettingsTest, ReadsEveryField) {
  AdsSettings settings;
  // The file has test mode off, so the identifiers below are the stored ones and not the network's
  // test ones.
  ASSERT_EQ(ErrorOf(kGood, settings), "");
  EXPECT_EQ(settings.SecondaryGameID(), "7654321");
  EXPECT_FALSE(settings.IsTestModeEnabled());
  EXPECT_TRUE(settings.IsPrimaryNetworkEnabled());
  EXPECT_TRUE(settings.IsLoadingInterstitialEnabled());
  EXPECT_EQ(settings.NativeAdvanceId(), "n/1");
  EXPECT_EQ(settings.InterstitalId(), "i/1");
  EXPECT_TRUE(settings.IsRewardedAdEnabled());
  EXPECT_EQ(settings.RewardedAdId(), "r/1");
  EXPECT_FALSE(settings.IsBannerEnabled());
  EXPECT_EQ(settings.BannerId(), "b/1");
  EXPECT_EQ(settings.BannerPosition(), engine::AdPosition::Bottom);
  EXPECT_EQ(settings.BannerSize(), game::BannerSize::Leaderboard);
  EXPECT_TRUE(settings.DelayAppMeasurementInit());
}

TEST(AdsSettingsTest, ShippedSettingsLoad) {
  AdsSettings settings;
  // A ContentError is not caught here, so a shipped file that can't be read fails the test by
  // itself. The checks ask just for non-empty identifiers, which lets their values change freely.
  settings.ReadAuthored(ContentFile::Load(game::ContentDirectory() / "ads" / "ad_settings.json"));
  EXPECT_FALSE(settings.SecondaryGameID().empty());
  EXPECT_FALSE(settings.InterstitalId().empty());
  EXPECT_FALSE(settings.RewardedAdId().empty());
  EXPECT_FALSE(settings.BannerId().empty());
}

TEST(AdsSettingsTest, TestModeReadsTestIdentifiersAndKeepsTheStoredOnes) {
  using Getter = std::string (AdsSettings::*)() const;
  using Setter = void (AdsSettings::*)(std::string);
  // Getter and setter share one name, so the two member-pointer types are what picks the right
  // overload in the table below.
  struct Case {
    const char* name;
    Getter get;
    Setter set;
    std::string_view testId;
  };
  const Case cases[] = {
      {"interstitial", &AdsSettings::InterstitalId, &AdsSettings::InterstitalId,
       PrimaryAdNetwork::kTestInterstitialUnitId},
      {"rewarded", &AdsSettings::RewardedAdId, &AdsSettings::RewardedAdId,
       PrimaryAdNetwork::kTestRewardedUnitId},
      {"banner", &AdsSettings::BannerId, &AdsSettings::BannerId,
       PrimaryAdNetwork::kTestBannerUnitId},
      {"native", &AdsSettings::NativeAdvanceId, &AdsSettings::NativeAdvanceId,
       PrimaryAdNetwork::kTestNativeUnitId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSettings settings;
    EXPECT_EQ((settings.*c.get)(), "") << "never authored";
    (settings.*c.set)("stored");
    // While test mode is on, the setter must leave the stored value alone and the getter must
    // answer with the test identifier. Switching the mode off again shows both: "stored" comes
    // back, not "ignored".
    settings.IsTestModeEnabled(true);
    (settings.*c.set)("ignored");
    EXPECT_EQ((settings.*c.get)(), c.testId);
    settings.IsTestModeEnabled(false);
    EXPECT_EQ((settings.*c.get)(), "stored");
  }
}

TEST(AdsSettingsTest, BadFilesNameTheFileTheLineAndTheField) {
  struct Case {
    const char* name;
    std::string text;
    std::string wanted;
  };
  const Case cases[] = {
      {"misspelt field", Changed("\"bannerId\"", "\"banerId\""),
       "ad_settings.json:11: field 'banerId'"},
      {"unknown field", Changed("  \"delayAppMeasurementInit\": true\n", "  \"extra\": 0\n"),
       "field 'extra'"},
      {"string for a switch", Changed("\"isBannerEnabled\": false", "\"isBannerEnabled\": \"no\""),
       "ad_settings.json:10: field 'isBannerEnabled'"},
      {"unknown banner size", Changed("\"Leaderboard\"", "\"Huge\""),
       "ad_settings.json:13: field 'bannerSize'"},
      {"number for an identifier", Changed("\"i/1\"", "17"),
       "ad_settings.json:7: field 'interstitalId'"},
      {"not JSON", Changed("\"Bottom\",", "\"Bottom\""), "ad_settings.json:13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSettings settings;
    // A value unlike the file's. secondaryGameID is the file's first field, so writing fields into
    // the asset while reading would replace it before the later error turned up.
    settings.SecondaryGameID("before");
    const std::string error = ErrorOf(c.text, settings);
    EXPECT_NE(error.find(c.wanted), std::string::npos) << error;
    EXPECT_EQ(settings.SecondaryGameID(), "before") << "a bad file changes nothing";
  }
  // The line is removed together with its comma and line break, so the rest is still valid JSON
  // and the complaint is about the missing field, not the syntax.
  AdsSettings settings;
  const std::string missing =
      ErrorOf(Changed("  \"secondaryGameID\": \"7654321\",\n", ""), settings);
  EXPECT_NE(missing.find("field 'secondaryGameID': is missing"), std::string::npos) << missing;
}

TEST(AdsSettingsTest, BadShippedFileIsLoggedAndTheAssetKeepsItsValues) {
  const test_support::TemporaryFolder dir("quarrowen-ads");
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): kept before the folder changes
  const std::filesystem::path shipped = game::ContentDirectory();
  std::filesystem::create_directories(dir / "ads");
  { std::ofstream(dir / "ads" / "ad_settings.json") << kGood; }
  // Points the whole process at the temporary folder; the shared asset sees the new file only
  // after the reload below.
  game::ContentDirectory(dir.Path());
  AdsSettings& asset = AdsSettings::Instance();
  game::ReloadSharedAssets();
  EXPECT_EQ(asset.SecondaryGameID(), "7654321");
  { std::ofstream(dir / "ads" / "ad_settings.json") << Changed("\"Bottom\"", "\"Sideways\""); }
  // Cleared after the good load, so the message looked for must come from the second reload.
  engine::Console::Clear();
  game::ReloadSharedAssets();
  EXPECT_TRUE(engine::Console::Contains("ad_settings.json:12: field 'bannerPosition'"));
  // Unlike ReadAuthored, the reload lets no error out: it is logged, and the values of the last
  // good file stay.
  EXPECT_EQ(asset.SecondaryGameID(), "7654321");
  // The folder and the shared asset outlive this test, so both are put back for the ones after it.
  // The checks above are EXPECTs, which lets a failed one still reach these lines.
  game::ContentDirectory(shipped);
  game::ReloadSharedAssets();
}

}  // namespace
