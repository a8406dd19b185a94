// The end of a trip: the next sub-mission, cash trip or free trip, the rewards, "Job
// Completed" and the next trip's instruction, whose "GO" releases the bus.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/hud/UIController.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedPref.h"
#include "game/stops/BusManager.h"

namespace game {

// Closes a finished trip and leads into the next one, or ends the level. One of three branches
// runs: authored sub-missions swap in a new Point, while cash and free trips refill the same Point
// with a new pair of platforms. The branch sets either _isLevelComplete or _isSubMissionComplete,
// and the closing step reads these to choose between the level's end and the reward message. From
// there control moves through dialog actions: TripEndAction shows the instruction and
// NextTripAction, on "GO", restarts the clock and frees the bus. Until then _isSubMissionComplete
// holds the countdown.
engine::Routine GameController::TripAdvanceAndEnd() {
  Level* level = _currentLevel;
  Point* finished = CurrentPoint();
  if (level == nullptr || finished == nullptr) co_return;
  PlatformInstanceManager* pool = _platformInstanceManager.Get();
  // Both platforms are read now because the branches below replace the Point or empty its slots.
  BusPlateForm* finishedPick = CurrentPick(*finished);
  BusPlateForm* finishedDrop = finished->Drop.Get();
  auto rememberPreviousPair = [pool, finishedPick, finishedDrop] {
    if (pool == nullptr) return;
    pool->PickUpPrevPlatFrom(finishedPick);
    pool->DropPrevPlatFrom(finishedDrop);
  };
  auto deselect = [](BusPlateForm* platform) {
    if (platform == nullptr) return;
    platform->IsLocationSelectedForTarget(false);
    NodeSphere(*platform, false);
  };

  const bool cashLevel = level->LevelTargetModeValue() == LevelTargetMode::CashTarget;
  // A level without sub-missions goes to the cash branch even if its target mode is not cash.
  if (_gameMode == GameMode::LevelsMode && level->TotalSubMission() > 0 && !cashLevel) {
    // The next authored sub-mission.
    level->CurrentSubMission(level->CurrentSubMission() + 1);
    // With three sub-missions, reaching 2 still sets up a trip and reaching 3 ends the level.
    // CurrentPoint is then left alone, so LevelCompletion adds the last trip's own reward.
    if (level->CurrentSubMission() >= level->TotalSubMission()) {
      // LevelCompletion clears _isLevelComplete within this same step, so isCompeleted is what
      // tells a waiting countdown to end.
      isCompeleted = true;
      _isLevelComplete = true;
    } else {
      _isSubMissionComplete = true;
      // Copied before CurrentPoint is replaced, as the message and the level total need the
      // finished trip's reward, not the next one's.
      _finishedTripReward = finished->MissionReward;
      rememberPreviousPair();
      deselect(finishedPick);
      deselect(finishedDrop);
      // Comes before TakeOverPlatforms, so a stop that the next trip uses again ends with its
      // volumes off.
      if (finishedDrop != nullptr) StandVolumes(*finishedDrop, true);

      level->CurrentPoint = level->CurrentLocationPoint();
      level->CurrentLevelReward(0);
      Point& next = *level->CurrentPoint;
      BusPlateForm* pick = CurrentPick(next);
      BusPlateForm* drop = next.Drop.Get();
      // Every pick-up stop of the new trip, as at the level's start: a trip with several
      // would otherwise stand the bus at its later stops with nobody to serve them.
      TakeOverPlatforms(next);
      if (pick != nullptr) SpawnPassengers(*pick, next.PassengerToPick);
      MarkTargets(pick, drop);
      if (DirectorRoute* route = _navigationGraph.Get()) route->IsPathNeeded(true);
      RouteReset();
      level->LevelReward(level->LevelReward() + _finishedTripReward);

      SharedFloat& left = TimerValue();
      if (!next.isTimeLimitation) {
        SetTimerRequired(false);
        if (!_timerRoutine.Empty()) {
          // Stopped before the zero is written; a live countdown would put its own value back a
          // second later.
          StopTimer();
          left.Value(0.0f);
        }
      } else if (!_timerRoutine.Empty()) {
        // Time left over carries into the new sub-mission.
        SetTimerRequired(true);
        // Both numbers must grow together, because the countdown overwrites the shared value from
        // timerReverse each second. With 12 left and a new limit of 60, both become 72.
        left.Value(left.Value() + next.TimeLimit);
        timerReverse += next.TimeLimit;
      } else {
        SetTimerRequired(true);
        timerReverse = next.TimeLimit;
        left.Value(next.TimeLimit);
        MissionTimer();
      }
      co_await engine::NextFrame{};
    }
  } else if (_gameMode == GameMode::LevelsMode) {
    // The next cash trip.
    const int target = level->IsLevelEarndReward();
    const int earned = level->LevelReward();
    // Avoids a tiny last trip and trims any overshoot. With a target of 500, 300 earned and a
    // top-up of 50, a reward of 180 would leave 20, so it becomes 200 and the level ends; a reward
    // of 250 is cut to 200.
    if (target - (finished->MissionReward + earned) <= kCashTopUp)
      finished->MissionReward = target - earned;
    _finishedTripReward = finished->MissionReward;
    if (finished->MissionReward + earned >= target) {
      isCompeleted = true;
      _isLevelComplete = true;
    } else {
      _isSubMissionComplete = true;
      rememberPreviousPair();
      deselect(finishedPick);
      deselect(finishedDrop);
      NextTripSetUp();
    }
  } else if (_gameMode == GameMode::FreeMode) {
    _isSubMissionComplete = true;
    rememberPreviousPair();
    NextTripSetUp();
  }

  // The trip-end step.
  if (_isLevelComplete) {
    LevelCompletion();
  } else if (_isSubMissionComplete) {
    // In free mode this is the same Point as before, refilled; without one the reward is 0.
    Point* point = CurrentPoint();
    int amount = _finishedTripReward;
    if (_gameMode == GameMode::FreeMode) {
      amount = kFreeRewardPerPassenger * (point != nullptr ? point->PassengerToPick : 0);
      _finishedTripReward = amount;
      Prefs().GameGlobalCash(amount);
    }
    ShowMessage(MessegeType::JobComplete, "Job Completed", "Your Reward",
                "$ " + std::to_string(amount), "", true, [this] { TripEndAction(); });
  }
  co_await engine::NextFrame{};
}

void GameController::NextTripSetUp() {
  Point* point = CurrentPoint();
  PlatformInstanceManager* pool = _platformInstanceManager.Get();
  if (point == nullptr || pool == nullptr) return;
  const int index = point->CurrentPickPoint();
  if (point->Pick.empty()) point->Pick.emplace_back();
  // A reference into the vector, taken after the empty list got its slot; Pick must not grow
  // before the new platform is stored through it.
  auto& pickSlot = point->Pick[static_cast<std::size_t>(index)];
  pickSlot.Reset();
  point->Drop.Reset();

  // Both stay null if the pool fills in nothing, and the steps below check for that.
  BusPlateForm* pick = nullptr;
  BusPlateForm* drop = nullptr;
  const BusManager* bus = Bus();
  pool->GetBothPlatFormAgain(pick, drop, true, kTripDistance,
                             bus != nullptr ? &bus->GetTransform() : nullptr);
  point->Drop = drop;
  pickSlot = pick;

  RouteReset();
  _currentLevel->CurrentLevelReward(0);
  if (pick != nullptr) pick->plateFormCallback.Set(this);
  if (drop != nullptr) drop->plateFormCallback.Set(this);
  // The upper bound is excluded, so one or two passengers wait.
  if (pick != nullptr) SpawnPassengers(*pick, engine::Random::Range(1, 3));
  MarkTargets(pick, drop);
  if (DirectorRoute* route = _navigationGraph.Get()) route->IsPathNeeded(true);
  if (BusManager* served = Bus()) served->VehicalStatus(VehicalStatus::Vacant);

  // A cash level may make its trips timed: the draw from [1, 2) always gives 1, so with the
  // flag set every cash trip is timed.
  if (_gameMode == GameMode::LevelsMode && _currentLevel->IsTimerMissionCreateRandom()) {
    point->isTimeLimitation = engine::Random::Range(1, 2) == 1;
  }
}

void GameController::TripEndAction() {
  Level* level = _currentLevel;
  Point* point = CurrentPoint();
  if (level == nullptr || point == nullptr) return;
  if (level->LevelTargetModeValue() == LevelTargetMode::CashTarget) {
    // Cash trips are added here; an authored trip was already added during its set-up and would
    // otherwise count twice.
    level->LevelReward(level->LevelReward() + _finishedTripReward);
    if (UIController* display = _uiController.Get()) {
      display->UpdateCashValue(level->IsLevelEarndReward(), level->LevelReward(), true);
    }
  }
  ShowMessage(MessegeType::PickInfo, "Instruction", point->PickMessage, "", "GO", false,
              [this] { NextTripAction(); });
}

void GameController::NextTripAction() {
  Level* level = _currentLevel;
  Point* point = CurrentPoint();
  if (level == nullptr || point == nullptr) return;
  if (level->LevelTargetModeValue() == LevelTargetMode::CashTarget) {
    const int target = level->IsLevelEarndReward();
    point->MissionReward = engine::Random::Range(target / 3, target / level->LevelNo + 3);
    const DirectorRoute* route = _navigationGraph.Get();
    // Read on "GO", when the new pair has been in place for the length of the dialogs. A length of
    // 600 at 20 per second gives 30 seconds; no route gives 0.
    point->TimeLimit =
        (route != nullptr ? route->CurrentPathDestance() : 0.0f) / kRouteLengthPerSecond;
    timerReverse = point->TimeLimit;
    TimerValue().Value(point->TimeLimit);
  }
  // Both flags hold the countdown, so clearing them lets it run on.
  _isSubMissionComplete = false;
  _isOnPlateForm = false;
  if (point->isTimeLimitation) {
    SetTimerRequired(true);
    // Does nothing if a countdown is still on record; that one carries on from the timerReverse
    // set above.
    MissionTimer();
  } else {
    SetTimerRequired(false);
  }
  if (GameControllerCallBackMethods* display = _gameCallBackMethods.Get())
    display->OnPassengerPickEnd();
  InstantiateMapIcon();
  ReleaseBus();
}

}  // namespace game
