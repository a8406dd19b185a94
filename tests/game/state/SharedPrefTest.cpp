/*
 * Checks the preference singleton from two sides: calls go in through SharedPref::Instance(), and
 * results are read back both from it and straight from the fixture's Store(). Key names come from
 * a JSON record, which KeyFile builds with one field a line so that error messages can be compared
 * with their line numbers. A record goes through Read and then OnAfterDeserialize before its keys
 * can be used; for the shared asset, ReloadSharedAssets does both. The current store is shared
 * state, so a test that switches it puts Store() back before its last reads.
 */
#include "game/state/SharedPref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "StateFixture.h"
#include "game/state/ContentFile.h"

namespace game {
namespace {

using testing_support::ContentErrorOf;
using SharedPrefTest = testing_support::StateFixture;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

constexpr std::array<const char*, 12> kKeyFields = {
    "_isPrivacyAcceptedValue",
    "_isInitializedGameParametersValue",
    "_levelValue",
    "_vehicalLockedValue",
    "_vehicalPurchasedValue",
    "_vehicalSelectedValue",
    "_vehicalcontrolSelectedValue",
    "_soundSettingValue",
    "_cashValue",
    "_loggedInValue",
    "_userNameValue",
    "_userAvatarValue",
};

// A key file with one field a line (the first on line 2), each key "key" + the field's name
// unless `keys` says otherwise; a null override leaves the field out.
std::string KeyFile(const std::map<std::string, const char*>& keys = {}) {
  // Only the first field written gets a bare newline; later ones get a comma before it, so leaving
  // out a field, even the first, still gives valid JSON.
  std::string text = "{";
  const char* separator = "\n";
  for (const char* field : kKeyFields) {
    std::string value = std::string("\"key") + field + "\"";
    // Overrides are pasted in as raw JSON, quotes included, which lets a case supply a number such
    // as 4 where a string belongs.
    if (auto it = keys.find(field); it != keys.end()) {
      if (it->second == nullptr) continue;
      value = it->second;
    }
    text += separator + std::string("  \"") + field + "\": " + value;
    separator = ",\n";
  }
  for (const auto& [field, value] : keys) {
    if (std::find(kKeyFields.begin(), kKeyFields.end(), field) == kKeyFields.end()) {
      text += separator + std::string("  \"") + field + "\": " + value;
    }
  }
  return text + "\n}";
}

TEST_F(SharedPrefTest, CashAssignmentAddsToTheStoredBalance) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    int credit;
    int expected;
  };
  // No stored value counts as a balance of 0, so a first credit of 1000 gives 1000. Sums outside
  // the range of int stop at the limit: 2147483642 + 100 gives 2147483647, and -2147483643 - 100
  // gives -2147483648.
  const Case cases[] = {
      {"a credit", 1000, 100, 1100},
      {"first run on an empty store", std::nullopt, 1000, 1000},
      {"a purchase debit", 1000, -300, 700},
      // Wrapping round would turn the richest player's balance negative.
      {"a credit past the largest integer", kMax - 5, 100, kMax},
      {"a debit past the smallest integer", kMin + 5, -100, kMin},
  };
  SharedPref& prefs = SharedPref::Instance();
  const std::string& cash = prefs.PrefVar().Cash();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    if (c.stored) Store().SetInt(cash, *c.stored);
    EXPECT_EQ(prefs.GameGlobalCash(), c.stored.value_or(0));
    // The one-argument form adds its argument and does not replace the balance, so -300 on 1000
    // leaves 700.
    prefs.GameGlobalCash(c.credit);
    EXPECT_EQ(prefs.GameGlobalCash(), c.expected);
    EXPECT_EQ(Store().GetInt(cash), c.expected);
  }
  EXPECT_TRUE(engine::Console::Contains("cash 2147483642 plus 100 stops at 2147483647"));
  Store().DeleteAll();
  EXPECT_TRUE(prefs.SetGameBalance(40));
  EXPECT_TRUE(prefs.SetGameBalance(2));
  EXPECT_EQ(Store().GetInt(cash), 42);
}

TEST_F(SharedPrefTest, CreditsOfTwoCopiesOnOneStoreAllCount) {
  SharedPref& prefs = SharedPref::Instance();
  const auto folder = Store().FilePath().parent_path();
  prefs.GameGlobalCash(1000);
  // A second store object over the same folder stands for another running copy. The singleton
  // works on whichever store is current, so switching with SetCurrent lets one SharedPref act for
  // both.
  auto other = engine::PreferenceStore::Open(folder);
  // Three trips of 60 in each copy, paid in turn.
  for (int trip = 0; trip < 3; ++trip) {
    engine::PreferenceStore::SetCurrent(other.get());
    EXPECT_TRUE(prefs.SetGameBalance(60));
    engine::PreferenceStore::SetCurrent(&Store());
    prefs.GameGlobalCash(60);
  }
  // 1000 + 3 * 60 + 3 * 60 = 1360. If each copy added only to its own remembered total, the
  // other's credits would be lost and this would read 1180.
  EXPECT_EQ(prefs.GameGlobalCash(), 1360);
  // The other store is closed while Store() is current, so the current pointer is not left on a
  // destroyed object. Reopening the folder then checks what was saved, not what is in memory.
  other.reset();
  EXPECT_EQ(engine::PreferenceStore::Open(folder)->GetInt(prefs.PrefVar().Cash()), 1360);
}

TEST_F(SharedPrefTest, OnlyAStoredOneReadsTrue) {
  using Stored = std::variant<std::monostate, int, float, std::string>;
  // Only the integer 1 counts as true. Another integer is false even when nonzero, and 1.0f or "1"
  // is false because its stored kind differs, with no conversion.
  const std::pair<Stored, bool> cases[] = {
      {1, true},
      {0, false},
      {2, false},
      {-1, false},
      {std::monostate{}, false},
      {1.0f, false},
      {std::string("1"), false},
  };
  SharedPref& prefs = SharedPref::Instance();
  for (const auto& [stored, expected] : cases) {
    Store().DeleteAll();
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, int>) Store().SetInt("flag", value);
          if constexpr (std::is_same_v<T, float>) Store().SetFloat("flag", value);
          if constexpr (std::is_same_v<T, std::string>) Store().SetString("flag", value);
        },
        stored);
    EXPECT_EQ(prefs.GetBool("flag"), expected) << "stored kind " << stored.index();
  }
  // Written as the integers 1 and 0; false is stored too, not left absent.
  EXPECT_TRUE(prefs.SetBool("on", true));
  EXPECT_TRUE(prefs.SetBool("off", false));
  // The default of -1 tells a stored 0 from a missing key, which would give -1 here.
  EXPECT_EQ(Store().GetInt("on", -1), 1);
  EXPECT_EQ(Store().GetInt("off", -1), 0);
  EXPECT_TRUE(prefs.GetBool("on"));
  EXPECT_FALSE(prefs.GetBool("off"));
}

TEST_F(SharedPrefTest, PerItemKeysAreThePrefixAndTheDecimalNumber) {
  // The number is appended without padding or separator, and a minus sign is kept.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"Level", 3, "Level3"},
      {"Level", 10, "Level10"},
      {"VehicalLocked", 12, "VehicalLocked12"},
      {"Level", 0, "Level0"},
      {"Level", kMin, "Level-2147483648"},
  };
  for (const auto& [prefix, number, key] : cases) EXPECT_EQ(ItemKey(prefix, number), key);

  SharedPref& prefs = SharedPref::Instance();
  const std::string& level = prefs.PrefVar().Level();
  prefs.SetBool(ItemKey(level, 10), true);
  EXPECT_TRUE(prefs.GetBool(level + "10"));
  EXPECT_FALSE(prefs.GetBool(ItemKey(level, 1)));
  EXPECT_FALSE(prefs.HasKey(ItemKey(level, 1)));
}

TEST_F(SharedPrefTest, StoreOperationsPassThrough) {
  SharedPref& prefs = SharedPref::Instance();
  const std::string& name = prefs.PrefVar().UserName();
  EXPECT_FALSE(prefs.HasKey(name));
  EXPECT_EQ(prefs.GetString(name), "");
  EXPECT_EQ(prefs.GetInt("sos_cost"), 0);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.0f);

  EXPECT_TRUE(prefs.SetString(name, "Ada"));
  EXPECT_TRUE(prefs.SetInt("sos_cost", 500));
  EXPECT_TRUE(prefs.SetFloat("volume", 0.75f));
  EXPECT_EQ(prefs.GetString(name), "Ada");
  EXPECT_EQ(prefs.GetInt("sos_cost"), 500);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);
  EXPECT_EQ(Store().GetString(name), "Ada");

  EXPECT_TRUE(prefs.HasKey(name));
  EXPECT_TRUE(prefs.ClearKey(name));
  EXPECT_FALSE(prefs.HasKey(name));
  EXPECT_FALSE(Store().HasKey(name));
  EXPECT_EQ(prefs.GetString(name), "");

  // Installations already hold values under these names.
  EXPECT_EQ(PrefKeys::All, (std::array<std::string_view, 6>{
                               "sos_cost", "rating-stars", "Notification_Counter",
                               "LastUnlockedLevel", "SelectedLevel", "MinimapNorthUp"}));
}

TEST_F(SharedPrefTest, KeyRecordGivesEachPropertyItsOwnAuthoredKeyAfterLoading) {
  const auto file = ContentFile::Parse(KeyFile(), "preference_keys.json");
  auto keys = SharedPref::SharedVariables::Read(file);
  // Runtime copies start empty and are set by the after-deserialise step.
  EXPECT_EQ(keys.Cash(), "");
  EXPECT_EQ(keys.Level(), "");
  keys.OnAfterDeserialize();
  // Pairs each accessor with the field it must come from. As KeyFile gives each field a different
  // key, an accessor that returned a neighbour's key would fail.
  const std::pair<std::string, const char*> properties[] = {
      {keys.IsPrivacyAccepted(), "_isPrivacyAcceptedValue"},
      {keys.IsInitializedGameParameters(), "_isInitializedGameParametersValue"},
      {keys.Level(), "_levelValue"},
      {keys.VehicalLockedValue(), "_vehicalLockedValue"},
      {keys.VehicalPurchasedValue(), "_vehicalPurchasedValue"},
      {keys.VehicalSelected(), "_vehicalSelectedValue"},
      {keys.VehicalControlSelected(), "_vehicalcontrolSelectedValue"},
      {keys.SoundSetting(), "_soundSettingValue"},
      {keys.Cash(), "_cashValue"},
      {keys.LoggedIn(), "_loggedInValue"},
      {keys.UserName(), "_userNameValue"},
      {keys.UserAvatarSelection(), "_userAvatarValue"},
  };
  for (const auto& [key, field] : properties) EXPECT_EQ(key, std::string("key") + field);

  // The shared asset runs the record's step from its own.
  WriteStateFile("preference_keys.json", KeyFile());
  ReloadSharedAssets();
  // The key can be seen here only if the reload ran OnAfterDeserialize, since Read alone leaves
  // Cash() empty.
  EXPECT_EQ(SharedPref::Instance().PrefVar().Cash(), "key_cashValue");
  SharedPref::Instance().GameGlobalCash(5);
  EXPECT_EQ(Store().GetInt("key_cashValue"), 5);
}

TEST_F(SharedPrefTest, KeyFileIsRefusedWhenItsKeysCouldMeetInTheStore) {
  struct Case {
    const char* what;
    std::map<std::string, const char*> keys;
    const char* message;
  };
  const Case cases[] = {
      {"empty key",
       {{"_cashValue", "\"\""}},
       "preference_keys.json:10: field '_cashValue': the key is empty"},
      {"two fields, one key",
       {{"_cashValue", "\"key_levelValue\""}},
       "preference_keys.json:10: field '_cashValue': key 'key_levelValue' is also the key of "
       "'_levelValue'"},
      {"a literal key",
       {{"_userNameValue", "\"rating-stars\""}},
       "preference_keys.json:12: field '_userNameValue': key 'rating-stars' is a key the game "
       "stores under that "
       "very name"},
      {"a level's key",
       {{"_levelValue", "\"Level\""}, {"_cashValue", "\"Level7\""}},
       "preference_keys.json:10: field '_cashValue': key 'Level7' is the per-item prefix 'Level' "
       "of '_levelValue' "
       "followed by digits"},
      // Level 10 and bus 0 would share "Level10".
      {"a prefix that is another prefix and digits",
       {{"_levelValue", "\"Level\""}, {"_vehicalLockedValue", "\"Level1\""}},
       "preference_keys.json:5: field '_vehicalLockedValue': key 'Level1' is the per-item prefix "
       "'Level' of "
       "'_levelValue' followed by digits"},
      // Bus 3's speed steps are stored under "speed_upgrade3".
      {"a bus's upgrade key",
       {{"_cashValue", "\"speed_upgrade3\""}},
       "preference_keys.json:10: field '_cashValue': key 'speed_upgrade3' is or extends the game's "
       "per-bus prefix 'speed_upgrade'"},
      {"missing field",
       {{"_loggedInValue", nullptr}},
       "preference_keys.json:1: field '_loggedInValue': is missing"},
      {"unknown field",
       {{"_vehicalControlSelectedValue", "\"Control\""}},
       "preference_keys.json:14: field '_vehicalControlSelectedValue': is not a field of the key "
       "record"},
      {"not a string",
       {{"_userAvatarValue", "4"}},
       "preference_keys.json:13: field '_userAvatarValue': must be a string, not number"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    const auto file = ContentFile::Parse(KeyFile(bad.keys), "preference_keys.json");
    EXPECT_EQ(ContentErrorOf([&] { SharedPref::SharedVariables::Read(file); }), bad.message);
  }
  EXPECT_EQ(ContentErrorOf([] {
              SharedPref::SharedVariables::Read(ContentFile::Parse("[]", "preference_keys.json"));
            }),
            "preference_keys.json:1: must be an object, not array");
}

TEST_F(SharedPrefTest, WithoutItsKeysNothingIsWritten) {
  SharedPref& prefs = SharedPref::Instance();
  WriteStateFile("preference_keys.json", KeyFile({{"_soundSettingValue", "\"key_cashValue\""}}));
  ReloadSharedAssets();
  EXPECT_TRUE(engine::Console::Contains(
      StateFile("preference_keys.json").string() +
      ":10: field '_cashValue': key 'key_cashValue' is also the key of '_soundSettingValue'"));
  // Every key of the record would be "": all properties would share one stored value.
  EXPECT_EQ(prefs.PrefVar().Cash(), "");
  prefs.GameGlobalCash(100);
  // With an empty prefix ItemKey would give plain "1", which is why the store is checked for that
  // key below. Even the literal key sos_cost is refused, so a record that is not loaded also
  // blocks writes that do not use its keys.
  EXPECT_FALSE(prefs.SetBool(ItemKey(prefs.PrefVar().Level(), 1), true));
  EXPECT_FALSE(prefs.SetInt("sos_cost", 500));
  EXPECT_FALSE(prefs.ClearKey("sos_cost"));
  EXPECT_FALSE(Store().HasKey(""));
  EXPECT_FALSE(Store().HasKey("1"));
  EXPECT_FALSE(Store().HasKey("sos_cost"));
  EXPECT_TRUE(engine::Console::Contains("the key record is not loaded"));

  WriteStateFile("preference_keys.json", KeyFile());
  ReloadSharedAssets();
  EXPECT_TRUE(prefs.SetInt("sos_cost", 500));
}

TEST_F(SharedPrefTest, WithoutAStoreReadsGiveDefaultsAndWritesFail) {
  SharedPref& prefs = SharedPref::Instance();
  // Stored while the store is still current, so that the 0 read below shows the default and not an
  // empty store. The last check finds the 500 again, untouched by the ClearKey made in between.
  prefs.SetInt("sos_cost", 500);
  engine::PreferenceStore::SetCurrent(nullptr);
  EXPECT_FALSE(prefs.HasKey("sos_cost"));
  EXPECT_EQ(prefs.GetInt("sos_cost"), 0);
  EXPECT_EQ(prefs.GetString("sos_cost"), "");
  EXPECT_EQ(prefs.GetFloat("sos_cost"), 0.0f);
  EXPECT_FALSE(prefs.GetBool("sos_cost"));
  EXPECT_EQ(prefs.GameGlobalCash(), 0);
  EXPECT_FALSE(prefs.SetGameBalance(100));
  EXPECT_FALSE(prefs.SetString("name", "Ada"));
  EXPECT_FALSE(prefs.SetFloat("volume", 1.0f));
  EXPECT_FALSE(prefs.ClearKey("sos_cost"));
  EXPECT_TRUE(engine::Console::Contains("no preference store is open; 'sos_cost' is not written"));
  engine::PreferenceStore::SetCurrent(&Store());
  EXPECT_EQ(prefs.GetInt("sos_cost"), 500);
}

}  // namespace
}  // namespace game
