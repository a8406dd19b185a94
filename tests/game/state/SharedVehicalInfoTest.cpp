/*
 * Checks the bus catalogue from file to stored purchase. ReadAuthored takes the authored list from
 * JSON, OnAfterDeserialize sets up the runtime side, and the locked and purchased flags of each
 * bus are stored through SharedPref under a prefix and the bus id. Runtime records last until
 * ReloadSharedAssets, which plays the part of a restart; after it, LoadStoredFlags must run before
 * the records show the stored flags again. Tests with their own data write it over the shipped
 * catalogue and then reload, in that order.
 */
#include "game/state/SharedVehicalInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "StateFixture.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedPref.h"

namespace game {
namespace {

using testing_support::ContentErrorOf;

// The state fixture with the shipped bus catalogue beside the state files.
class SharedVehicalInfoTest : public testing_support::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    // With default options the copy takes the files directly in the buses folder but no
    // subfolders, and it throws on failure, which fails the test here.
    std::filesystem::copy(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "buses",
                          ContentDirectory() / "buses");
    SharedVehicalInfo::Instance();  // made now, whichever test runs first
    ReloadSharedAssets();
    // Assets adopted by earlier tests may have said things of their own on that load.
    engine::Console::Clear();
  }

  void WriteCatalogue(const std::string& text) const {
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before a reload reads it. Binary mode keeps each newline a single character on every
    // platform.
    std::ofstream(ContentDirectory() / "buses" / "catalogue.json",
                  std::ios::binary | std::ios::trunc)
        << text;
  }

  static std::string LockedKey(int id) {
    return ItemKey(SharedPref::Instance().PrefVar().VehicalLockedValue(), id);
  }
  static std::string OwnedKey(int id) {
    return ItemKey(SharedPref::Instance().PrefVar().VehicalPurchasedValue(), id);
  }
};

// Two buses; every value a test changes is unique in the text, so that its line can be found.
std::string TwoBuses() {
  std::string text = R"({
  "_currentIndexVehicalValue": -1,
  "_selectedVehicalValue": -1,
  "_vehicalsListValue": [)";
  // Two buses' text reads best as one template with its numbers spliced in.
  // NOLINTBEGIN(performance-inefficient-string-concatenation): runs twice, in a test
  for (int id = 1; id <= 2; ++id) {
    // The number is glued onto digits to make values unique: for bus 2, a 9 and n give speed 92,
    // 1200 gives mass 12002 and 0.1 gives the colour part 0.12. The price is id * 100 instead, so
    // 200. Parts without n, such as Cameras, are the same text in both buses.
    const std::string n = std::to_string(id);
    text += std::string(id == 1 ? "\n" : ",\n") + R"(    {
      "_vehicalName": "Bus )" +
            n + R"(", "_vehicalPrice": )" + std::to_string(id * 100) + R"(,
      "_vehicalId": )" +
            n + R"(,
      "_speed": 9)" +
            n + R"(, "_brake": 8)" + n + R"(, "_control": 2)" + n + R"(, "_unlockedAtLevel": )" +
            n + R"(,
      "Build": {
        "Length": 12, "Width": 2.5, "Height": 3.3, "Mass": 1200)" +
            n + R"(,
        "BodyColor": [0.9, 0.7, 0.1)" +
            n + R"(], "StripeColor": [0.1, 0.2, 0.5],
        "Cameras": {"Back": [0, 5, -14], "Left": [-7, 2, 0], "Right": [7, 2, 0], "Front": [0, 2, 13]},
        "Doors": {
          "Front": {"Position": [1.6, 1.1, 4.)" +
            n + R"(], "Volume": [1, 2.2, 1.3]},
          "Rear": {"Position": [1.6, 1.1, -2.)" +
            n + R"(], "Volume": [1, 2.2, 1.3]}
        },
        "PassengerPoint": [0, 0.9, 0],
        "SideMarkers": {
          "Left": {"Center": [-1.2)" +
            n + R"(, 1.2, 0], "Size": [0.3, 1, 9]},
          "Right": {"Center": [1.2)" +
            n + R"(, 1.2, 0], "Size": [0.3, 1, 9]}
        },
        "RouteTrigger": {"Center": [0, 1.5, 0], "Size": [2.5, 3, 12]},
        "WheelRadius": 0.5,
        "Wheels": [{"Position": [-1, 0.5, 3.)" +
            n + R"(], "Steers": true}, {"Position": [1, 0.5, 3], "Steers": true},
          {"Position": [-1, 0.5, -3], "Steers": false}, {"Position": [1, 0.5, -3], "Steers": false}
        ]
      }
    })";
  }
  // NOLINTEND(performance-inefficient-string-concatenation)
  return text + "\n  ]\n}\n";
}

// Lines count from 1, so the result is one more than the newlines before the match. Only the first
// match counts, and a fragment of several lines gives the line it starts on; -1 means not found.
int LineOfText(const std::string& text, const std::string& fragment) {
  const auto at = text.find(fragment);
  if (at == std::string::npos) return -1;
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST_F(SharedVehicalInfoTest, AFreshCatalogueHasNoPositionsAndNoBuses) {
  const SharedVehicalInfo fresh;
  EXPECT_EQ(fresh.CurrentVehicalIndex(), -1);
  EXPECT_EQ(fresh.SelectedIndexVehical(), -1);
  EXPECT_TRUE(fresh.VehicalList().empty());
  EXPECT_EQ(fresh.AtPosition(1), nullptr);
}

TEST_F(SharedVehicalInfoTest, ShippedCatalogueKeepsTheMenusRules) {
  const auto& catalogue = SharedVehicalInfo::Instance();
  ASSERT_FALSE(LoggedAnError());
  const auto& buses = catalogue.VehicalList();
  ASSERT_GE(buses.size(), 6u);
  EXPECT_EQ(catalogue.SelectedIndexVehical(), -1);
  EXPECT_EQ(buses.front().Price(), 0) << "every new player owns the first bus";
  for (std::size_t i = 0; i < buses.size(); ++i) {
    SCOPED_TRACE(buses[i].Name());
    // Ids count from 1 and follow list order, so the bus at index 0 has id 1. AtPosition uses the
    // same numbering and gives null on either side of it: for six buses, at 0 and 7.
    EXPECT_EQ(buses[i].VechicalId(), static_cast<int>(i) + 1);
    EXPECT_EQ(catalogue.AtPosition(static_cast<int>(i) + 1), &buses[i]);
    EXPECT_GT(buses[i].Build().frontDoor.position.x, 0.0f);
    EXPECT_GE(buses[i].Build().wheels.size(), 4u);
  }
  EXPECT_EQ(catalogue.AtPosition(0), nullptr);
  EXPECT_EQ(catalogue.AtPosition(static_cast<int>(buses.size()) + 1), nullptr);
}

TEST_F(SharedVehicalInfoTest, RuntimeRecordsAreTheAuthoredOnesUntilTheProcessEnds) {
  WriteCatalogue(TwoBuses());
  ReloadSharedAssets();
  auto& catalogue = SharedVehicalInfo::Instance();
  ASSERT_EQ(catalogue.VehicalList().size(), 2u);
  const SharedVehicalInfo::Vehical& second = catalogue.VehicalList()[1];
  EXPECT_EQ(second.Name(), "Bus 2");
  EXPECT_EQ(second.Price(), 200);
  EXPECT_EQ(second.Speed(), 92);
  EXPECT_EQ(second.Brake(), 82);
  EXPECT_EQ(second.Control(), 22);
  EXPECT_EQ(second.UnLockedAtLevel(), 2);
  EXPECT_FALSE(second.IsLocked()) << "flags not authored read false";

  // Two kinds of state fare differently in OnAfterDeserialize: the lock set here survives it,
  // while the selected position 2 goes back to the authored -1. It takes a reload to return the
  // lock to false.
  catalogue.VehicalList()[1].SetLocked(true);
  catalogue.SelectedIndexVehical(2);
  catalogue.OnAfterDeserialize();  // the gameplay scene referencing the same asset
  EXPECT_TRUE(SharedVehicalInfo::Instance().VehicalList()[1].IsLocked());
  EXPECT_EQ(catalogue.SelectedIndexVehical(), -1) << "positions come back from the authored ones";

  ReloadSharedAssets();  // a new process
  EXPECT_FALSE(SharedVehicalInfo::Instance().VehicalList()[1].IsLocked());
}

TEST_F(SharedVehicalInfoTest, BadCatalogueNamesFileLineAndFieldAndKeepsWhatWasRead) {
  struct Case {
    const char* from;
    const char* to;
    const char* field;  // what the message names
  };
  // Some edits break a relation rather than a single value: id 7 in second place, the front door
  // at z -4.2 behind the rear one at -2.2, no steered wheel, or selected position 3 in a list of
  // two. The Cameras edit runs on to the door position because both buses' Cameras lines are
  // identical, and a shorter fragment would match bus 1.
  const Case cases[] = {
      {R"("_vehicalId": 2)", R"("_vehicalId": 7)", "_vehicalId"},
      {R"("_vehicalPrice": 200)", R"("_vehicalPrice": -200)", "_vehicalPrice"},
      {R"("_speed": 92)", R"("_speed": 920)", "_speed"},
      {R"("_control": 22)", R"("_control": 0)", "_control"},
      {R"("_unlockedAtLevel": 2)", R"("_unlockedAtLevel": 0)", "_unlockedAtLevel"},
      {R"("_vehicalName": "Bus 2")", R"("_vehicalName": "")", "_vehicalName"},
      {"\"Mass\": 12002", "\"Mass\": 0", "Mass"},
      {"0.9, 0.7, 0.12]", "0.9, 1.7, 0.12]", "BodyColor"},
      {"[1.6, 1.1, -2.2]", "[-1.6, 1.1, -2.2]", "Doors/Rear/Position"},
      {"[1.6, 1.1, 4.2]", "[1.6, 1.1, -4.2]", "Doors/Front"},
      {"[-1.22, 1.2, 0]", "[1.22, 1.2, 0]", "SideMarkers/Left/Center"},
      {"\"Wheels\": [{\"Position\": [-1, 0.5, 3.2], \"Steers\": true}, {\"Position\": [1, 0.5, 3], "
       "\"Steers\": true}",
       "\"Wheels\": [{\"Position\": [-1, 0.5, 3.2], \"Steers\": false}, {\"Position\": [1, 0.5, "
       "3], \"Steers\": false}",
       "Wheels"},
      {"\"Cameras\": {\"Back\": [0, 5, -14], \"Left\": [-7, 2, 0], \"Right\": [7, 2, 0], "
       "\"Front\": [0, 2, 13]},\n"
       "        \"Doors\": {\n          \"Front\": {\"Position\": [1.6, 1.1, 4.2]",
       "\"Cameras\": {\"Back\": [0, 5, -14], \"Left\": [-7, 2, 0], \"Right\": [7, 2, 0]},\n"
       "        \"Doors\": {\n          \"Front\": {\"Position\": [1.6, 1.1, 4.2]",
       "Front"},
      {R"("_selectedVehicalValue": -1)", R"("_selectedVehicalValue": 3)", "_selectedVehicalValue"},
      {R"("_brake": 82,)", R"("_brake": 82, "_colour": 1,)", "_colour"},
  };
  // This good load gives the singleton two buses, which the failed loads in the loop must leave in
  // place.
  WriteCatalogue(TwoBuses());
  ReloadSharedAssets();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = TwoBuses();
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const int line = LineOfText(text, c.to);

    // A separate catalogue shows that a refused file adds nothing: the first bus, though
    // unchanged, is not kept either.
    SharedVehicalInfo catalogue;
    const std::string error = ContentErrorOf(
        [&] { catalogue.ReadAuthored(ContentFile::Parse(text, "content/buses/catalogue.json")); });
    EXPECT_NE(error.find("content/buses/catalogue.json:" + std::to_string(line) + ":"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_TRUE(catalogue.VehicalList().empty());

    // Loaded as a new process would: the error is logged and the buses read before stay.
    WriteCatalogue(text);
    // Cleared for each case, or an error logged by the case before could satisfy LoggedAnError.
    engine::Console::Clear();
    ReloadSharedAssets();
    EXPECT_TRUE(LoggedAnError());
    EXPECT_EQ(SharedVehicalInfo::Instance().VehicalList().size(), 2u);
  }
}

TEST_F(SharedVehicalInfoTest, FirstRunStoresOnlyMissingFlagsAndLaterRunsReadThem) {
  WriteCatalogue(TwoBuses());
  ReloadSharedAssets();
  auto& pref = SharedPref::Instance();
  auto& catalogue = SharedVehicalInfo::Instance();
  // A bus already bought in an earlier installation keeps its stored flags.
  pref.SetBool(OwnedKey(2), true);

  catalogue.StoreFirstRunFlags(pref);
  // Bus 1 costs 100 here and still starts unlocked and owned, so a price of 0 is not what decides.
  // For bus 2 record and store differ: the record has the first-run value, not purchased, while
  // the stored true waits for LoadStoredFlags.
  const auto& buses = catalogue.VehicalList();
  EXPECT_FALSE(buses[0].IsLocked());
  EXPECT_TRUE(buses[0].IsPurchased());
  EXPECT_TRUE(buses[1].IsLocked());
  EXPECT_FALSE(buses[1].IsPurchased());
  // HasKey is asked as well because GetBool gives false for a missing flag too.
  EXPECT_TRUE(Store().HasKey(LockedKey(1)));
  EXPECT_FALSE(pref.GetBool(LockedKey(1)));
  EXPECT_TRUE(pref.GetBool(OwnedKey(1)));
  EXPECT_TRUE(pref.GetBool(LockedKey(2)));
  EXPECT_TRUE(pref.GetBool(OwnedKey(2))) << "a stored flag is not overwritten";

  ReloadSharedAssets();
  catalogue.LoadStoredFlags(pref);
  // The two flags are independent: bus 2 is owned from the earlier installation yet locked from
  // the first run.
  EXPECT_TRUE(catalogue.VehicalList()[1].IsPurchased());
  EXPECT_TRUE(catalogue.VehicalList()[1].IsLocked());
}

TEST_F(SharedVehicalInfoTest, APurchaseLastsThroughAMenuReloadAndARestart) {
  WriteCatalogue(TwoBuses());
  ReloadSharedAssets();
  auto& pref = SharedPref::Instance();
  auto& catalogue = SharedVehicalInfo::Instance();
  catalogue.StoreFirstRunFlags(pref);
  // The purchase changes the record and the store together: the menu step below finds it in the
  // record, with no LoadStoredFlags, and the restart finds it in the store.
  SharedVehicalInfo::StorePurchase(pref, catalogue.VehicalList()[1]);

  catalogue.OnAfterDeserialize();  // the menu loaded again in the same process
  EXPECT_TRUE(catalogue.VehicalList()[1].IsPurchased());
  ReloadSharedAssets();  // a restart: records as authored until the stored flags are read
  catalogue.LoadStoredFlags(pref);
  EXPECT_FALSE(catalogue.VehicalList()[1].IsLocked());
  EXPECT_TRUE(catalogue.VehicalList()[1].IsPurchased());

  // A flag that is not stored leaves the record as it is.
  ASSERT_TRUE(pref.ClearKey(LockedKey(1)));
  // The record is set to true because a missing flag read as false would then unlock the bus and
  // fail the check.
  catalogue.VehicalList()[0].SetLocked(true);
  catalogue.LoadStoredFlags(pref);
  EXPECT_TRUE(catalogue.VehicalList()[0].IsLocked());
}

}  // namespace
}  // namespace game
