// The mission timer, level completion, and the HUD's callbacks about panels.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/hud/UIController.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedPref.h"

namespace game {

namespace {
constexpr float kCountedSecond = 1.0f;
}  // namespace

void GameController::MissionTimer() {
  if (!_timerRoutine.Empty()) return;
  // A countdown that times out at once clears its record inside this call; it must not be
  // recorded afterwards as if it still ran.
  _timerCleared = false;
  engine::RoutineHandle started = StartRoutine(MissionTimerRoutine());
  if (!_timerCleared) _timerRoutine = started;
}

void GameController::ClearTimerRecord() {
  _timerRoutine.Reset();
  _timerCleared = true;
}

void GameController::StopTimer() {
  if (!_timerRoutine.Empty()) StopRoutine(_timerRoutine);
  ClearTimerRecord();
}

engine::Routine GameController::MissionTimerRoutine() {
  timer = 0.0f;
  isCompeleted = false;
  TimerValue().Value(timerReverse);
  // Counts whole seconds of game time; a second running when a stop begins is counted
  // once the stop (or the pause between trips) is over.
  while (timerReverse >= 0.0f) {
    co_await engine::WaitSeconds{kCountedSecond};
    while (_isOnPlateForm) co_await engine::NextFrame{};
    while (_isSubMissionComplete) co_await engine::NextFrame{};
    if (_isLevelComplete) {
      ClearTimerRecord();
      co_return;
    }
    engine::LogTrace("Timer Runing");
    timer += kCountedSecond;
    timerReverse -= kCountedSecond;
    TimerValue().Value(timerReverse);
    if (isCompeleted) {
      ClearTimerRecord();
      co_return;
    }
  }
  // Time is up.
  TimerValue().Value(0.0f);
  if (_isLevelComplete) {
    ClearTimerRecord();
    co_return;
  }
  engine::Log("Mission Failed");
  if (UIController* display = _uiController.Get()) display->FailedPanelShow();
  ClearTimerRecord();
  co_await engine::NextFrame{};
  engine::Log("Timer Stoped");
}

void GameController::LevelCompletion() {
  Level& level = *_currentLevel;
  const Point* point = CurrentPoint();
  level.LevelReward(level.LevelReward() + (point != nullptr ? point->MissionReward : 0));
  _isLevelComplete = false;
  const int earned = level.LevelReward();
  if (UIController* display = _uiController.Get())
    display->LevelCompletePanel(static_cast<float>(earned));
  SharedPref& prefs = Prefs();
  prefs.GameGlobalCash(earned);
  prefs.SetBool(ItemKey(prefs.PrefVar().Level(), level.LevelNo), true);
}

void GameController::OnHideInstruction() {
  if (Point* point = CurrentPoint(); point != nullptr && point->isTimeLimitation) {
    SetTimerRequired(true);
    timerReverse = point->TimeLimit;
    MissionTimer();
  } else {
    SetTimerRequired(false);
  }
  InstantiateMapIcon();
}

}  // namespace game
