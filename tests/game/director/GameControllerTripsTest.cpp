// Trips one after another: the next sub-mission, cash trip or free trip, their rewards, the
// "Job Completed" message and the next trip's "GO"; time left over carried into the next.

#include <string>
#include <vector>

#include "DirectorScene.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelCompletePanel.h"
#include "game/state/SharedPref.h"

namespace director_test {
namespace {

class GameControllerTripsTest : public DirectorScene {
 protected:
  // A cash-target level of target E, L already earned, its first trip paying R.
  void BeginCash(int target, int earned, int reward) {
    BuildWorld();
    game::Level& level = AddLevel({{{0}, 1}});
    level._levelTargetMode = game::LevelTargetMode::CashTarget;
    level._isLevelEarndReward = target;
    level._levelReward = earned;
    level.CurrentPoint = std::make_shared<game::Point>();
    route.length = 550.0f;
    AddDirector();
    StartUp();
    director->CurrentLevel()->CurrentPoint->MissionReward = reward;
    PressPick();
    Frame();
  }

  game::Level& LevelPlayed() { return *director->CurrentLevel(); }
  game::Point& PointPlayed() { return *LevelPlayed().CurrentPoint; }
  std::size_t PickIndex() { return PlatformIndex(PointPlayed().Pick.at(0).Get()); }
  std::size_t DropIndex() { return PlatformIndex(PointPlayed().Drop.Get()); }

  std::string LevelCompleteCash() {
    const engine::SceneObject* shown = hud.display->_levelCompletePanel.Get();
    const auto* panel =
        shown != nullptr ? shown->GetComponent<game::LevelCompletePanel>() : nullptr;
    return panel != nullptr ? TextOf(panel->_levelCash) : "";
  }
};

TEST_F(GameControllerTripsTest, SubMissionsPayTheirRewardsAndTheLevelTheirSum) {
  BeginLevel({{{0}, 1, 100}, {{2}, 3, 200}, {{1}, 0, 300}});
  ServeTrip(0, 1);
  EXPECT_EQ(LastMessage().messegeType, game::MessegeType::JobComplete);
  EXPECT_EQ(LastMessage().Messege, "Your Reward");
  EXPECT_EQ(LastMessage().ValueMessge, "$ 100");
  EXPECT_FALSE(LastMessage().isButtonShow);
  // The next trip is in place while the message shows; the bus stays held.
  EXPECT_EQ(LevelPlayed().CurrentSubMission(), 1);
  EXPECT_EQ(PointPlayed().MissionReward, 200);
  EXPECT_EQ(Stand(2).Characters().size(), 1u);
  EXPECT_TRUE(Plat(2).IsLocationSelectedForTarget());
  EXPECT_EQ(Plat(2).ServiceType(), game::PlateformLocationType::Pickup);
  EXPECT_EQ(Plat(3).ServiceType(), game::PlateformLocationType::Drop);
  EXPECT_EQ(Plat(2).plateFormCallback.Get(), director);
  EXPECT_EQ(LevelPlayed().LevelReward(), 100);
  EXPECT_TRUE(director->_isSubMissionComplete);
  EXPECT_TRUE(Held());

  // The message closes by itself; the instruction's "GO" releases the bus.
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Instruction"); }, 6.0f));
  EXPECT_EQ(LastMessage().Messege, "Pick up at 2");
  EXPECT_EQ(LastMessage().BtnText, "GO");
  EXPECT_TRUE(Held());
  PressPick();
  Frame();
  EXPECT_TRUE(Released());
  EXPECT_TRUE(DrivingPanelShown());
  EXPECT_FALSE(director->_isSubMissionComplete);
  EXPECT_FALSE(director->_isOnPlateForm);
  EXPECT_GE(Markers(game::IconType::Pick), 1u);
  DriveAway();

  ServeTrip(2, 3);
  EXPECT_EQ(LastMessage().ValueMessge, "$ 200");
  NextTrip();
  ServeTrip(1, 0);
  ASSERT_TRUE(LevelCompleteShown());
  EXPECT_EQ(LevelCompleteCash(), "600 $");
  EXPECT_EQ(LevelPlayed().LevelReward(), 600);
}

TEST_F(GameControllerTripsTest, ALaterTripWithTwoPickUpsServesBothStops) {
  BeginLevel({{{0}, 1, 100}, {{2, 3}, 0, 200}});
  ServeTrip(0, 1);
  NextTrip();
  // Both stops of the second trip are the director's to serve, the second as well.
  EXPECT_EQ(Plat(3).plateFormCallback.Get(), director);
  EXPECT_EQ(Plat(3).ServiceType(), game::PlateformLocationType::Pickup);
  ServeAt(2, "PickService");
  PressDrop();
  DriveAway();
  ServeTrip(3, 0);
  ASSERT_TRUE(LevelCompleteShown());
  EXPECT_EQ(LevelPlayed().LevelReward(), 300);
}

struct CashCase {
  const char* name;
  int reward;
  bool completes;
  int earnedAfter;  // once the message has closed, or at completion
};

class GameControllerCashTripTest : public GameControllerTripsTest,
                                   public ::testing::WithParamInterface<CashCase> {};

TEST_P(GameControllerCashTripTest, CashTripsPayTowardsTheTarget) {
  const CashCase& c = GetParam();
  const int cashBefore = game::SharedPref::Instance().GameGlobalCash();
  BeginCash(1000, 900, c.reward);
  const std::size_t pick = PickIndex();
  const std::size_t drop = DropIndex();
  ServeTrip(pick, drop);
  if (c.completes) {
    ASSERT_TRUE(LevelCompleteShown());
    EXPECT_EQ(LevelPlayed().LevelReward(), c.earnedAfter);
    EXPECT_EQ(LevelCompleteCash(), std::to_string(c.earnedAfter) + " $");
    EXPECT_EQ(game::SharedPref::Instance().GameGlobalCash(), cashBefore + c.earnedAfter);
    return;
  }
  EXPECT_FALSE(LevelCompleteShown());
  EXPECT_EQ(LastMessage().ValueMessge, "$ " + std::to_string(c.reward));
  EXPECT_EQ(LevelPlayed().LevelReward(), 900);  // booked when the message closes
  // A new pair, neither of the finished trip's platforms, with its passengers waiting.
  const std::size_t nextPick = PickIndex();
  const std::size_t nextDrop = DropIndex();
  EXPECT_NE(nextPick, pick);
  EXPECT_NE(nextPick, drop);
  EXPECT_NE(nextDrop, pick);
  EXPECT_NE(nextDrop, drop);
  const std::size_t waiting = Stand(nextPick).Characters().size();
  EXPECT_TRUE(waiting == 1u || waiting == 2u);
  EXPECT_EQ(Plat(nextPick).plateFormCallback.Get(), director);
  EXPECT_TRUE(Plat(nextPick).IsLocationSelectedForTarget());

  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Instruction"); }, 6.0f));
  EXPECT_EQ(LevelPlayed().LevelReward(), c.earnedAfter);
  Frame();
  EXPECT_NE(TextOf(hud.display->_earnedCashView).find(std::to_string(c.earnedAfter)),
            std::string::npos)
      << TextOf(hud.display->_earnedCashView);
  PressPick();
  Frame();
  // "GO" draws the new trip's reward from [E / 3, E / level + 3) and times it by the route.
  EXPECT_GE(PointPlayed().MissionReward, 333);
  EXPECT_LT(PointPlayed().MissionReward, 1003);
  EXPECT_FLOAT_EQ(PointPlayed().TimeLimit, 50.0f);
  EXPECT_FLOAT_EQ(timer.Value(), 50.0f);
  EXPECT_TRUE(Released());
  EXPECT_EQ(game::SharedPref::Instance().GameGlobalCash(), cashBefore);
}

TEST_F(GameControllerTripsTest, ATimedFirstCashTripTakesTheRouteMeasuredBeforePlay) {
  BuildWorld();
  game::Level& level = AddLevel({{{0}, 1}});
  level._levelTargetMode = game::LevelTargetMode::CashTarget;
  level._isLevelEarndReward = 1000;
  level.CurrentPoint = std::make_shared<game::Point>();
  route.length = 0.0f;
  AddDirector();
  StartUp();
  PointPlayed().isTimeLimitation = true;
  // The pick-up's node sphere finds its road node a step after the instruction came up.
  route.length = 550.0f;
  PressPick();
  Frame();
  EXPECT_FLOAT_EQ(PointPlayed().TimeLimit, 50.0f);
  EXPECT_FLOAT_EQ(timer.Value(), 50.0f);
  Run(2.5f);
  EXPECT_FALSE(FailedShown());
  EXPECT_FLOAT_EQ(timer.Value(), 48.0f);
}

INSTANTIATE_TEST_SUITE_P(Rewards, GameControllerCashTripTest,
                         ::testing::Values(CashCase{"ToppedUpWithin15", 90, true, 1000},
                                           CashCase{"ExactlyFifteenShort", 85, true, 1000},
                                           CashCase{"Short", 80, false, 980},
                                           CashCase{"CappedAtTheTarget", 150, true, 1000}),
                         [](const ::testing::TestParamInfo<CashCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(GameControllerTripsTest, FreeTripsPayTwentyPerPassengerAtOnceAndNeverEnd) {
  BuildWorld();
  levels->FreeModeLevel().CurrentPoint->PickMessage = "Free pick-up";
  game::SharedPref& prefs = game::SharedPref::Instance();
  const int cashBefore = prefs.GameGlobalCash();
  AddDirector(true);
  StartUp();
  director->CurrentLevel()->CurrentPoint->PassengerToPick = 2;
  PressPick();
  Frame();
  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE(trip);
    ServeTrip(PickIndex(), DropIndex());
    EXPECT_EQ(LastMessage().ValueMessge, "$ 40");
    EXPECT_EQ(prefs.GameGlobalCash(), cashBefore + 40 * trip);
    EXPECT_FALSE(LevelCompleteShown());
    EXPECT_EQ(PointPlayed().PassengerToPick, 2);
    NextTrip();
  }
}

TEST_F(GameControllerTripsTest, TimeLeftCarriesIntoTheNextTimedTripAndAnUntimedOneStopsTheClock) {
  BeginLevel({{{0}, 1, 100, 200.0f, true},
              {{2}, 3, 100, 60.0f, true},
              {{1}, 0, 100, 0.0f, false},
              {{3}, 2, 100, 45.0f, true}});
  ServeAt(0, "PickService");
  PressDrop();
  DriveAway();
  ParkAt(1);
  ASSERT_TRUE(RunUntil([&] { return director->_isOnPlateForm; }, 4.0f));
  const float left = timer.Value();
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Job Completed"); }, 30.0f));
  EXPECT_FLOAT_EQ(timer.Value(), left + 60.0f);
  EXPECT_FLOAT_EQ(director->timerReverse, left + 60.0f);
  EXPECT_TRUE(hud.display->isTimerRequired);
  const engine::RoutineHandle running = director->_timerRoutine;
  NextTrip();
  EXPECT_EQ(director->_timerRoutine, running);

  ServeTrip(2, 3);  // followed by the untimed one
  EXPECT_TRUE(director->_timerRoutine.Empty());
  EXPECT_FLOAT_EQ(timer.Value(), 0.0f);
  EXPECT_FALSE(hud.display->isTimerRequired);
  NextTrip();

  ServeTrip(1, 0);  // followed by a timed one: a fresh countdown
  EXPECT_FALSE(director->_timerRoutine.Empty());
  EXPECT_FLOAT_EQ(timer.Value(), 45.0f);
  EXPECT_TRUE(hud.display->isTimerRequired);
  NextTrip();
  // Its first second ran out while the bus was held: it is counted as soon as "GO" is pressed.
  EXPECT_FLOAT_EQ(timer.Value(), 44.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(timer.Value(), 43.0f);
}

}  // namespace
}  // namespace director_test
