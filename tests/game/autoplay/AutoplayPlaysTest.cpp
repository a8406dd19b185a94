// The game playing itself on the shipped city, headless: the autoplay driver presses "Play"
// and "GO" and drives the bus by its controls, and the director pays and stores what the
// player would get. Level 1, a timed level, a cash-target level and five free trips.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/scenes/ShippedCityFixture.h"
#include "game/state/ContentDirectory.h"
#include "game/state/GameMode.h"
#include "game/state/SharedPref.h"

namespace {

using game::AutoplayEvent;

class AutoplayPlaysTest : public scenes_test::ShippedCityFixture {
 protected:
  // Builds the gameplay scene for the mode and level with the driver on it, then plays
  // until the driver is done or `seconds` of game time have gone.
  game::AutoplayDriver& Play(game::GameMode mode, int level, float seconds, int trips = 0) {
    game::ReloadSharedAssets();
    globals.GamePlayingMode(mode);
    globals.LevelNo(level);
    engine::Random::Seed(7);
    game::GameplaySceneBuilder::Build(scene(), {&timer, &distance, &speed, &globals, nullptr});
    game::AutoplayDriver& driver = game::AutoplayDriver::Add(scene());
    driver.tripsGoal = trips;
    RunUntil([&] { return driver.Finished(); }, seconds);
    return driver;
  }

  static std::vector<AutoplayEvent::Kind> Kinds(const game::AutoplayDriver& driver) {
    std::vector<AutoplayEvent::Kind> kinds;
    for (const AutoplayEvent& event : driver.Events()) kinds.push_back(event.kind);
    return kinds;
  }
  static std::string Log(const game::AutoplayDriver& driver) {
    std::string log;
    for (const AutoplayEvent& event : driver.Events()) log.append(event.text.View()) += '\n';
    return log;
  }
  static int Cash() { return game::SharedPref::Instance().GameGlobalCash(); }
  static bool Completed(int level) {
    game::SharedPref& prefs = game::SharedPref::Instance();
    return prefs.GetBool(game::ItemKey(prefs.PrefVar().Level(), level));
  }
};

TEST_F(AutoplayPlaysTest, LevelOneIsDrivenToTheEndAndPaysIntoTheStoredCash) {
  const int before = Cash();
  const game::AutoplayDriver& driver = Play(game::GameMode::LevelsMode, 1, 240.0f);
  ASSERT_TRUE(driver.Succeeded()) << Log(driver);
  using Kind = AutoplayEvent::Kind;
  EXPECT_EQ(Kinds(driver), (std::vector<Kind>{Kind::TripStarted, Kind::PassengersBoarded,
                                              Kind::TripDelivered, Kind::LevelComplete}))
      << Log(driver);
  EXPECT_EQ(driver.Events()[1].passengers, 1);
  EXPECT_TRUE(driver.LevelComplete());
  EXPECT_EQ(driver.Rewards(), std::vector<int>{200});
  EXPECT_EQ(driver.LevelEarnings(), 200);
  EXPECT_EQ(Cash(), before + 200);
  EXPECT_TRUE(Completed(1));
  EXPECT_FALSE(Completed(2));
}

TEST_F(AutoplayPlaysTest, ATimedLevelIsFinishedWithinItsTime) {
  const game::AutoplayDriver& driver = Play(game::GameMode::LevelsMode, 4, 300.0f);
  ASSERT_TRUE(driver.Succeeded()) << Log(driver);
  const AutoplayEvent& delivered = driver.Events().at(driver.Events().size() - 2);
  ASSERT_EQ(delivered.kind, AutoplayEvent::Kind::TripDelivered) << Log(driver);
  EXPECT_GT(delivered.timeLeft, 0.0f) << "the trip was not timed, or ran out: " << Log(driver);
  EXPECT_TRUE(Completed(4));
}

TEST_F(AutoplayPlaysTest, ACashTargetLevelEndsOnceItsTripsHaveEarnedTheTarget) {
  // Level 1 made a small cash-target level: trips drawn from the whole city until 600 are in.
  std::ofstream(game::ContentDirectory() / "levels" / "levels.json") << R"({
    "FreeModeLevel": {"StartPoint": {"Position": [-0.05, 0.0, 58.04], "Yaw": 0},
                      "CurrentPoint": {"PickMessage": "Free ride.", "DropMessage": "Drive on."}},
    "Levels": [{"_levelTargetMode": "CashTarget", "_isLevelEarndReward": 600,
                "StartPoint": {"Position": [-3.65, 0.0, -29.07], "Yaw": 180},
                "LocationPoints": [{"PickMessage": "Earn 600 cash.", "DropMessage": "Drive them there."}]}]
  })";
  const int before = Cash();
  const game::AutoplayDriver& driver = Play(game::GameMode::LevelsMode, 1, 1500.0f);
  ASSERT_TRUE(driver.Succeeded()) << Log(driver);
  EXPECT_GE(driver.Trips(), 1);
  EXPECT_EQ(std::accumulate(driver.Rewards().begin(), driver.Rewards().end(), 0), 600)
      << Log(driver);
  EXPECT_EQ(driver.LevelEarnings(), 600);
  EXPECT_EQ(Cash(), before + 600);
  EXPECT_TRUE(Completed(1));
}

TEST_F(AutoplayPlaysTest, FiveFreeTripsEachPayTwentyForThePointsPassengers) {
  const int before = Cash();
  const game::AutoplayDriver& driver = Play(game::GameMode::FreeMode, 0, 2500.0f, 5);
  ASSERT_TRUE(driver.Succeeded()) << Log(driver);
  ASSERT_EQ(driver.Trips(), 5);
  EXPECT_FALSE(driver.LevelComplete());
  // Free mode pays 20 for each passenger its point asks for, trip after trip, straight into
  // the cash, however many of the freshly drawn passengers actually rode.
  const auto* director = scene().FindObjectOfType<game::GameController>();
  ASSERT_NE(director, nullptr);
  const int perTrip = 20 * director->CurrentLevel()->CurrentPoint->PassengerToPick;
  EXPECT_EQ(driver.Rewards(), std::vector<int>(5, perTrip)) << Log(driver);
  EXPECT_EQ(driver.Events().at(1).kind, AutoplayEvent::Kind::PassengersBoarded);
  EXPECT_EQ(20 * driver.Events().at(1).passengers, perTrip)
      << "the first trip carries the point's passengers";
  EXPECT_EQ(Cash(), before + 5 * perTrip);
}

}  // namespace
