// The mission timer: whole seconds while driving, paused at platforms, failure one counted
// second after zero; level completion paying the level's earnings and recording the level.

#include <vector>

#include "DirectorScene.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelCompletePanel.h"
#include "game/state/SharedPref.h"

namespace director_test {
namespace {

class GameControllerTimerTest : public DirectorScene {
 protected:
  // The readouts the timer shows, each time it changes, until the failed panel or `seconds`.
  std::vector<float> Readouts(float seconds, float* failedAfter) {
    // Starting with the present value puts the limit itself at the head of the list, and lets a
    // clock that never moves still give one readout.
    std::vector<float> seen{timer.Value()};
    const float from = Now();
    // The condition doubles as the sampler: it is asked again as time runs and stores a value just
    // when it differs from the last one, so repeats are left out.
    RunUntil(
        [&] {
          if (timer.Value() != seen.back()) seen.push_back(timer.Value());
          return FailedShown();
        },
        seconds);
    *failedAfter = FailedShown() ? Now() - from : -1.0f;
    return seen;
  }
};

struct CountCase {
  const char* name;
  float limit;
  std::vector<float> readouts;
  float failsAfter;
};

class GameControllerCountdownTest : public GameControllerTimerTest,
                                    public ::testing::WithParamInterface<CountCase> {};

TEST_P(GameControllerCountdownTest, CountsWholeSecondsAndFailsOneSecondAfterZero) {
  const CountCase& c = GetParam();
  BeginLevel({{{0}, 1, 100, c.limit, true}});
  float failedAfter = 0.0f;
  // The two extra seconds let a late failure be measured and reported as a wrong time; with no
  // failure at all the result is -1.
  const std::vector<float> seen = Readouts(c.failsAfter + 2.0f, &failedAfter);
  EXPECT_EQ(seen, c.readouts);
  EXPECT_NEAR(failedAfter, c.failsAfter, 0.05f);
  EXPECT_TRUE(director->_timerRoutine.Empty());
  EXPECT_FLOAT_EQ(timer.Value(), 0.0f);
}

// Whole: 3, 2, 1, 0 takes three seconds, and zero itself does not fail; the next second does, at 4
// s. Fraction: the third second takes 0.5 below zero, so the readout stops at 0 and the failure
// comes at once, at 3 s. Negative: the clock shows 0 from the start and fails immediately.
INSTANTIATE_TEST_SUITE_P(
    Limits, GameControllerCountdownTest,
    ::testing::Values(CountCase{"Whole", 3.0f, {3, 2, 1, 0}, 4.0f},
                      CountCase{"Fraction", 2.5f, {2.5f, 1.5f, 0.5f, 0.0f}, 3.0f},
                      CountCase{"Negative", -1.0f, {0.0f}, 0.0f}),
    [](const ::testing::TestParamInfo<CountCase>& param) { return std::string(param.param.name); });

TEST_F(GameControllerTimerTest, StartingTheTimerTwiceRunsOneCountdown) {
  BeginLevel({{{0}, 1, 100, 10.0f, true}});
  const engine::RoutineHandle first = director->_timerRoutine;
  director->MissionTimer();
  EXPECT_EQ(director->_timerRoutine, first);
  // Just past the third second: one countdown leaves 10 - 3 = 7, while a second one alongside it
  // would have taken off more.
  Run(3.01f);
  EXPECT_FLOAT_EQ(timer.Value(), 7.0f);
}

TEST_F(GameControllerTimerTest, AHoldPausesTheReadoutAndTheRunningSecondCountsAfterwards) {
  BeginLevel({{{0}, 1, 100, 30.0f, true}});
  Run(2.5f);
  // Two whole seconds are counted, 30 - 2 = 28, and the third is half run.
  ASSERT_FLOAT_EQ(timer.Value(), 28.0f);
  ParkAt(0);
  ASSERT_TRUE(RunUntil([&] { return director->_isOnPlateForm; }, 4.0f));
  const float atHold = timer.Value();  // the slider's seconds still counted
  ASSERT_TRUE(RunUntil([&] { return ShowingMessage("PickService"); }, 30.0f));
  // Three seconds pass with the message up, and none may be taken off the readout.
  Run(3.0f);
  EXPECT_FLOAT_EQ(timer.Value(), atHold);
  PressDrop();
  Run(0.05f);  // the second that was running at the hold ends at once
  EXPECT_FLOAT_EQ(timer.Value(), atHold - 1.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(timer.Value(), atHold - 2.0f);
}

TEST_F(GameControllerTimerTest, HidingTheInstructionStartsATimedTripsCountdown) {
  BeginLevel({{{0}, 1, 100, 0.0f, false}});
  // Called directly, without the button. On an untimed trip it must reuse the pick-up marker, so
  // the count stays at one, and start no clock.
  director->OnHideInstruction();
  EXPECT_FALSE(hud.display->isTimerRequired);
  EXPECT_TRUE(director->_timerRoutine.Empty());
  EXPECT_EQ(Markers(game::IconType::Pick), 1u);  // shown by "Play", pointed again by this

  // The trip in play is changed in place, so the second call has to read the point afresh to find
  // the 25 s.
  director->CurrentLevel()->CurrentPoint->isTimeLimitation = true;
  director->CurrentLevel()->CurrentPoint->TimeLimit = 25.0f;
  director->OnHideInstruction();
  EXPECT_TRUE(hud.display->isTimerRequired);
  EXPECT_FLOAT_EQ(director->timerReverse, 25.0f);
  EXPECT_FALSE(director->_timerRoutine.Empty());
}

TEST_F(GameControllerTimerTest, CompletingALevelPaysItsEarningsAndRecordsIt) {
  BuildWorld();
  AddLevel({{{0}, 1}});
  AddLevel({{{0}, 1}});
  AddLevel({{{0}, 1, 1200, 20.0f, true}});
  globals.GamePlayingMode(game::GameMode::LevelsMode);
  globals.LevelNo(3);
  game::SharedPref& prefs = game::SharedPref::Instance();
  // The preferences are shared, so the payment is checked as a difference from what was there
  // before.
  const int cashBefore = prefs.GameGlobalCash();
  const std::string key = game::ItemKey(prefs.PrefVar().Level(), 3);
  ASSERT_EQ(key, prefs.PrefVar().Level() + "3");
  // The level must be unrecorded beforehand, or finding it recorded at the end would prove
  // nothing.
  ASSERT_FALSE(prefs.GetBool(key));
  AddDirector();
  StartUp();
  PressPick();
  ServeTrip(0, 1);

  // Fatal, because the lines below reach into the panel.
  ASSERT_TRUE(LevelCompleteShown());
  const auto& panel =
      Need(Need(hud.display->_levelCompletePanel.Get()).GetComponent<game::LevelCompletePanel>());
  EXPECT_EQ(TextOf(panel._levelCash), "1200 $");
  EXPECT_EQ(prefs.GameGlobalCash(), cashBefore + 1200);
  EXPECT_TRUE(prefs.GetBool(key));
  EXPECT_TRUE(director->isCompeleted);
  EXPECT_FALSE(director->_isLevelComplete);
  EXPECT_TRUE(Held());

  // The timer that was still running can no longer fail the level.
  Run(25.0f);
  // The 25 s outlast the 20 s limit and the extra second before a failure, so a countdown left
  // running would have shown itself by now.
  EXPECT_FALSE(FailedShown());
  // Checked again after the wait, so that a second payment would be noticed.
  EXPECT_EQ(prefs.GameGlobalCash(), cashBefore + 1200);
}

}  // namespace
}  // namespace director_test
