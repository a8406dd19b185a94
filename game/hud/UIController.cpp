/*
 * Turns the shared timer, distance and speed values into dashboard text on each update, and opens
 * and closes the panels that cover the drive. The values are polled through pointers, and
 * UpdateCashValue only stores numbers for the next update to draw. Pausing and failing freeze the
 * time scale, pause the audio listener and switch off the vehicle's sounds; Btn_Resume reverses
 * all three. Restart, home and next level share one way out: loading overlay, interstitial, then a
 * delay routine that loads the scene. That delay counts game time, so the time scale must be
 * running before it starts.
 */
#include "game/hud/UIController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/hud/HudAds.h"
#include "game/hud/LevelCompletePanel.h"
#include "game/state/SceneList.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedGlobalVariables.h"

namespace game {

namespace {

constexpr engine::Vec4 kTimeGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Vec4 kTimeRed{1.0f, 0.0f, 0.0f, 1.0f};

// Whole numbers rounded half away from zero, as the dashboard's number patterns print them.
long long RoundAway(double value) { return static_cast<long long>(std::round(value)); }

// An unset reference is skipped, so a scene may leave out a panel without the callers checking.
void Show(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (auto* target = object.Get()) target->SetActive(active);
}

// Reads the object's own flag, not its parents'. An unset panel counts as hidden, so the toggles
// below take their opening branch for it.
bool IsShown(const engine::Ref<engine::SceneObject>& object) {
  const auto* target = object.Get();
  return target != nullptr && target->ActiveSelf();
}

}  // namespace

// The switch to kilometres is strict: exactly 1000 reads 1000m, while 1000.4 reads 1.0km.
std::string UIController::FormatDistance(float metres) {
  if (metres > 1000.0f) {
    // Whole metres first, then tenths of a kilometre: 1234.9 m reads 1.2km.
    const double kilometres = static_cast<double>(std::trunc(metres)) / 1000.0;
    // Rounding to whole tenths before splitting lets the carry reach the kilometres: 1960 m gives
    // 19.6, then 20, and reads 2.0km.
    const long long tenths = RoundAway(kilometres * 10.0);
    return fmt::format("{}.{}km", tenths / 10, tenths % 10);
  }
  return fmt::format("{}m", RoundAway(static_cast<double>(metres)));
}

// The input is in km/h for both units; only the printed number is converted.
std::string UIController::FormatSpeed(float kmh, bool mph) {
  if (mph)
    return fmt::format("{}\nMPH",
                       RoundAway(static_cast<double>(kmh * engine::VehicleSettings::kMphPerKmh)));
  return fmt::format("{} KMH", RoundAway(static_cast<double>(kmh)));
}

// Both parts are rounded down, so 125.7 reads 02:05. Minutes are not carried into hours: 3600
// reads 60:00. OnUpdate passes only values above zero.
std::string UIController::FormatTime(float seconds) {
  const auto minutes = static_cast<long long>(std::floor(seconds / 60.0f));
  const auto rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

// The driving panel stays hidden until StartEngine or the end of a boarding or alighting sequence
// shows it.
void UIController::OnFirstFrame() { Show(_gamePlayPanel, false); }

void UIController::OnUpdate() {
  // Time left.
  if (!isTimerRequired || _timer == nullptr || _timer->Value() <= 0.0f) {
    HideTimerDisplay();
  } else {
    DisplayTime(_timer->Value());
  }

  // Cash target.
  if (_isTargetCashValueShow) {
    // The flag is compared first, so SetActive is called only when the visibility has to change.
    if (auto* target = _targetCashObject.Get(); target != nullptr && !target->ActiveSelf())
      target->SetActive(true);
    if (auto* view = _targetCashView.Get()) view->Content(fmt::format("$ {}", _targetCashValue));
    if (auto* view = _earnedCashView.Get()) view->Content(fmt::format("$ {}", _earnedCahsValue));
  } else {
    if (auto* target = _targetCashObject.Get(); target != nullptr && target->ActiveSelf())
      target->SetActive(false);
    // Only the texts go back to zero; the stored amounts stay as UpdateCashValue left them.
    if (auto* view = _targetCashView.Get()) view->Content("$ 0");
    if (auto* view = _earnedCashView.Get()) view->Content("$ 0");
  }

  // Distance.
  if (auto* view = _distanceView.Get(); view != nullptr && _distanceCovered != nullptr) {
    view->Content(FormatDistance(_distanceCovered->Value()));
  }

  // Speed. The gauge shows the share of 140 km/h in either unit.
  if (_SpeedoMeter_ != nullptr) {
    const float kmh = _SpeedoMeter_->Value();
    const bool mph = engine::VehicleSettings::Unit() == engine::SpeedUnit::Mph;
    if (auto* view = _speedoView.Get()) view->Content(FormatSpeed(kmh, mph));
    if (auto* gauge = _speedoImageView.Get()) gauge->FillAmount(kmh / kGaugeFullKmh);
  }
}

// Switches on the parent of the timer text, the same object HideTimerDisplay switches off, so the
// whole timer block appears and disappears together.
void UIController::DisplayTime(float timeToDisplay) {
  if (auto* view = _timerView.Get(); view != nullptr && view->Object().Parent() != nullptr) {
    view->Object().Parent()->SetActive(true);
  }
  const float minutes = std::floor(timeToDisplay / 60.0f);
  const float seconds = std::floor(std::fmod(timeToDisplay, 60.0f));
  engine::Vec4 colour = kTimeGreen;
  // The seconds are already rounded down, so red begins just below 11: 10.9 counts as 10, while
  // 11.0 is still green. The minutes test keeps 60.0, which has 0 seconds, out of the red branch.
  if (minutes != 0.0f || seconds > 10.0f) {
    BeepActive(false);
  } else {
    // The last ten seconds: red, and the beep until the final second.
    BeepActive(true);
    colour = kTimeRed;
    // Also works on rounded seconds: 1.9 counts as 1, so the beep stops just under two seconds
    // before the end.
    if (seconds <= 1.0f) BeepActive(false);
  }
  if (auto* view = _timerView.Get()) {
    view->Content(FormatTime(timeToDisplay));
    view->Color(colour);
  }
}

void UIController::HideTimerDisplay() {
  if (auto* view = _timerView.Get(); view != nullptr && view->Object().Parent() != nullptr) {
    view->Object().Parent()->SetActive(false);
  }
}

void UIController::BeepActive(bool active) { Show(_timerBeep, active); }

// isUpdated decides whether the cash target is visible at all; nothing is drawn until the next
// OnUpdate.
void UIController::UpdateCashValue(int targetValue, int earnedValue, bool isUpdated) {
  _isTargetCashValueShow = isUpdated;
  _targetCashValue = targetValue;
  _earnedCahsValue = earnedValue;
}

void UIController::SetTimeScale(float scale) { GetEngine().GetTime().TimeScale(scale); }

void UIController::VehicleSounds(bool on) {
  // The vehicle is looked up on each call instead of being kept, so no reference has to be
  // maintained when the scene's vehicle changes.
  auto* vehicle = GetEngine().ActiveScene().FindObjectOfType<engine::VehicleController>();
  if (vehicle == nullptr) return;
  if (engine::SceneObject* sounds = vehicle->AudioSources()) sounds->SetActive(on);
}

// Works as a toggle: a call while the panel is up hides it and lets time run again.
void UIController::PausePanel() {
  if (IsShown(_pausePanel)) {
    Show(_pausePanel, false);
    SetTimeScale(1.0f);
    return;
  }
  Show(_pausePanel, true);
  HudAds::ShowBanner();
  SetTimeScale(engine::Time::kFrozen);
  engine::AudioListener::Pause(true);
  VehicleSounds(false);
}

// A toggle like PausePanel, but opening it leaves time running.
void UIController::LevelCompletePanel(float levelCash) {
  if (IsShown(_levelCompletePanel)) {
    Show(_levelCompletePanel, false);
    SetTimeScale(1.0f);
    return;
  }
  Show(_levelCompletePanel, true);
  if (auto* panel = _levelCompletePanel.Get()) {
    // The type needs its namespace here because this method has the same name and hides it inside
    // the class.
    if (auto* cash = panel->GetComponent<game::LevelCompletePanel>()) cash->SetLevelCash(levelCash);
  }
  HudAds::ShowBanner();
  // Time keeps running here: the next-level button waits on game time.
  SetTimeScale(1.0f);
  engine::AudioListener::Pause(true);
  VehicleSounds(false);
}

// Clears the timer and its beep before handing over to FailedPanelCall, which is a toggle: calling
// this with the failed panel already up closes the panel.
void UIController::FailedPanelShow() {
  BeepActive(false);
  HideTimerDisplay();
  FailedPanelCall();
}

void UIController::FailedPanelCall() {
  if (IsShown(_failedPanel)) {
    Show(_failedPanel, false);
    SetTimeScale(1.0f);
  } else {
    Show(_failedPanel, true);
    HudAds::ShowBanner();
    SetTimeScale(engine::Time::kFrozen);
    engine::AudioListener::Pause(true);
    VehicleSounds(false);
  }
  // Reached from both branches, so the beep is off whether the panel was opened or closed.
  BeepActive(false);
}

// Undoes what opening the pause panel did: time scale, listener, vehicle sounds and banner. A new
// effect added to the opening side needs its reverse here.
void UIController::Btn_Resume() {
  Show(_pausePanel, false);
  SetTimeScale(1.0f);
  engine::AudioListener::Pause(false);
  VehicleSounds(true);
  HudAds::HideBanner();
}

// isStart selects the opening instruction panel, where messegeType is not used; otherwise the text
// becomes the value shown in the job-completed dialog.
void UIController::ShowInstuction(std::string instruction, game::MessegeType messegeType,
                                  bool isStart) {
  if (isStart) {
    ShowInstrucitonPanel(std::move(instruction));
  } else {
    ShowMessegeDailog(std::move(instruction), messegeType);
  }
}

void UIController::OnPassengerPickStart() { Show(_gamePlayPanel, false); }
void UIController::OnPassengerDropStart() { Show(_gamePlayPanel, false); }

void UIController::OnPassengerPickEnd() {
  Show(_gamePlayPanel, true);
  // Sent after the panel is switched on, so the listener is told once the change has been made.
  if (auto* callbacks = _uiCallBackMethods.Get()) callbacks->OnGamePlayPanelShow();
}

void UIController::OnPassengerDropEnd() {
  Show(_gamePlayPanel, true);
  if (auto* callbacks = _uiCallBackMethods.Get()) callbacks->OnGamePlayPanelShow();
}

void UIController::ShowInstrucitonPanel(std::string instruction) {
  // Logged before the panel check, so the text reaches the log even with no panel set, and before
  // the string is moved into the text below.
  engine::Log("{}", instruction);
  auto* panel = _instructionPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (auto* text = panel->GetComponentInChildren<engine::Text>(true))
    text->Content(std::move(instruction));
}

// Closes the opening instruction: clears and hides the panel, tells the listener, then starts the
// engine. The last two steps run even when no panel is set.
void UIController::HideInstrucitonPanel() {
  if (auto* panel = _instructionPanel.Get()) {
    if (auto* text = panel->GetComponentInChildren<engine::Text>(true)) text->Content("");
    panel->SetActive(false);
  }
  if (auto* callbacks = _uiCallBackMethods.Get()) callbacks->OnHideInstruction();
  StartEngine();
}

// Plays the engine sound and brings up the driving panel that OnFirstFrame hid.
void UIController::StartEngine() {
  if (auto* sound = engineAudioSource.Get()) sound->Play();
  Show(_gamePlayPanel, true);
}

// Reopens the panel with whatever text it holds and freezes time, which ShowInstrucitonPanel does
// not do.
void UIController::ShowInstuctionPanel() {
  auto* panel = _instructionPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  SetTimeScale(engine::Time::kFrozen);
  if (!panel->ActiveInHierarchy()) {
    panel->SetActive(true);
    SetTimeScale(engine::Time::kFrozen);
  }
}

// Counterpart of ShowInstuctionPanel: it restores time but, unlike HideInstrucitonPanel, keeps the
// text and neither calls the listener nor starts the engine.
void UIController::hideInstuctionPanel() {
  auto* panel = _instructionPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(false);
  SetTimeScale(1.0f);
}

void UIController::ShowMessegeDailog(std::string instruction, game::MessegeType messegeType) {
  MessagePanel::MessegeData data;
  data.messegeType = messegeType;
  data.TitleMessege = "Job Completed";
  data.Messege = "You Recived";
  // The caller's string is the value line; the title and the message above it are fixed.
  data.ValueMessge = std::move(instruction);
  data.BtnText = "";
  data.SetAction(nullptr, false);
  if (auto* dialog = _messageDialogGame.Get()) dialog->ShowMessageDialog(std::move(data), true);
}

// Leaving the scene: loading overlay, interstitial (or none), a second's wait, the load.

void UIController::ShowLoading() { Show(_loadingCanvas, true); }

// `delay` is one of the three scene-leaving routines and is started with a wait of one second. The
// callback holds a Ref and checks it when it runs, so no routine starts if the display can no
// longer be reached.
void UIController::LeaveAfterInterstitial(engine::Routine (UIController::*delay)(float)) {
  engine::Ref<UIController> self(this);
  HudAds::ShowInterstitialWithCallBack([self, delay] {
    if (UIController* display = self.Get()) display->StartRoutine((display->*delay)(1.0f));
  });
}

void UIController::Btn_Restart() {
  // The button can be pressed while a panel has time frozen, and BtnReset's wait would not advance
  // until time runs again.
  SetTimeScale(1.0f);
  HudAds::HideBanner();
  ShowLoading();
  LeaveAfterInterstitial(&UIController::BtnReset);
}

void UIController::btn_Home() {
  if (_gameVariables != nullptr) {
    _gameVariables->GameCurrentSceneMode(game::GameSceneMode::MainMenu);
    _gameVariables->MenuCurrentScreenSelection(game::MenuScreenSelectionMode::Menu);
  }
  HudAds::HideBanner();
  SetTimeScale(1.0f);
  ShowLoading();
  LeaveAfterInterstitial(&UIController::BtnHomeDelay);
}

// Sets no time scale, as LevelCompletePanel has already left time running for the wait.
void UIController::btn_nextLevel() {
  HudAds::HideBanner();
  ShowLoading();
  LeaveAfterInterstitial(&UIController::BtnNextLevelDelay);
}

engine::Routine UIController::BtnReset(float delay) {
  co_await engine::WaitSeconds{delay};
  // The listener is released only after the wait, just before the load, so a paused game stays
  // silent under the loading overlay.
  engine::AudioListener::Pause(false);
  GetEngine().LoadScene(kGameplayScene.buildIndex);
}

engine::Routine UIController::BtnHomeDelay(float delay) {
  co_await engine::WaitSeconds{delay};
  engine::AudioListener::Pause(false);
  GetEngine().LoadScene(kMenuScene.buildIndex);
}

engine::Routine UIController::BtnNextLevelDelay(float delay) {
  co_await engine::WaitSeconds{delay};
  // The next level is reached through the menu: these modes open it on the vehicle screen, marked
  // as coming from a level. They are stored after the wait, whereas btn_Home stores its own at
  // once.
  if (_gameVariables != nullptr) {
    _gameVariables->GameCurrentSceneMode(game::GameSceneMode::MainMenu);
    _gameVariables->MenuCurrentScreenSelection(game::MenuScreenSelectionMode::Vehical);
    _gameVariables->VehicalCurrentSelectionMode(game::VehicalSelectionMode::FromLevelMode);
  }
  SetTimeScale(1.0f);
  engine::AudioListener::Pause(false);
  GetEngine().LoadScene(kMenuScene.buildIndex);
}

// Goes to the menu at once, without the overlay, interstitial or delay that btn_Home goes through.
void UIController::MainMenuCall() {
  SetTimeScale(1.0f);
  engine::AudioListener::Pause(false);
  GetEngine().LoadScene(kMenuScene.buildIndex);
}

void UIController::RestartPlayModeCall() {
  engine::AudioListener::Pause(false);
  GetEngine().LoadScene(kGameplayScene.buildIndex);
}

// The game loads "MainMenu" here, a name in no scene list; the menu is listed as
// "2. MainMenu" (game/state/SceneList.h), so this goes to it by its build number instead.
void UIController::NextLevel() { GetEngine().LoadScene(kMenuScene.buildIndex); }

}  // namespace game
