#pragma once
// The gameplay scene's heads-up display: redraws the dashboard every frame (time left,
// distance, speed, cash target), shows and hides the driving, pause, failed, level-complete,
// instruction and loading panels, and leaves the scene through an interstitial. The director
// drives it through GameControllerCallBackMethods and hears back through UiCallBackMethods.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ListenerRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/GameControllerCallBackMethods.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessegeType.h"
#include "game/hud/UiCallBackMethods.h"

namespace game {

class SharedFloat;
class SharedGlobalVariables;

class UIController : public engine::Component, public game::GameControllerCallBackMethods {
 public:
  using UiCallBackMethods = game::UiCallBackMethods;

  // The speed the gauge shows full, km/h.
  static constexpr float kGaugeFullKmh = 140.0f;

  // GameControllerCallBackMethods.
  void OnGameStart() override {}
  void ShowInstuction(std::string instruction, game::MessegeType messegeType,
                      bool isStart) override;
  void OnPassengerPickStart() override;
  void OnPassengerPickEnd() override;
  void OnPassengerDropStart() override;
  void OnPassengerDropEnd() override;

  void UpdateCashValue(int targetValue, int earnedValue, bool isUpdated);
  void LevelCompletePanel(float levelCash);
  void FailedPanelShow();
  void FailedPanelCall();
  engine::Slider* BusStaySlider() const { return _busStaySlider.Get(); }
  void SetUiCallBackMethods(UiCallBackMethods* callbacks) { _uiCallBackMethods.Set(callbacks); }

  // Buttons.
  void PausePanel();
  void Btn_Resume();
  void Btn_Restart();
  void btn_Home();
  void btn_nextLevel();
  void HideInstrucitonPanel();
  void MainMenuCall();
  void RestartPlayModeCall();
  void NextLevel();
  void ShowInstuctionPanel();
  void hideInstuctionPanel();

  void ShowInstrucitonPanel(std::string instruction);
  void StartEngine();
  void ShowMessegeDailog(std::string instruction, game::MessegeType messegeType);
  void DisplayTime(float timeToDisplay);

  // The dashboard's texts, as shown (tests and the autoplay driver read them).
  static std::string FormatDistance(float metres);
  static std::string FormatSpeed(float kmh, bool mph);
  static std::string FormatTime(float seconds);

  void OnFirstFrame() override;
  void OnUpdate() override;

  // Wired by the scene builder.
  engine::Ref<engine::AudioSource> engineAudioSource;
  engine::Ref<MessageDialogGamePlay> _messageDialogGame;
  engine::Ref<engine::SceneObject> _gamePlayPanel;
  engine::Ref<engine::SceneObject> _pausePanel;
  engine::Ref<engine::SceneObject> _failedPanel;
  engine::Ref<engine::SceneObject> _levelCompletePanel;
  engine::Ref<engine::SceneObject> _instructionPanel;
  engine::Ref<engine::Text> _timerView;
  engine::Ref<engine::Text> _distanceView;
  engine::Ref<engine::Text> _speedoView;
  engine::Ref<engine::Text> _targetCashView;
  engine::Ref<engine::Text> _earnedCashView;
  engine::Ref<engine::Image> _speedoImageView;
  engine::Ref<engine::Slider> _busStaySlider;
  game::SharedFloat* _timer = nullptr;
  game::SharedFloat* _distanceCovered = nullptr;
  game::SharedFloat* _SpeedoMeter_ = nullptr;
  game::SharedGlobalVariables* _gameVariables = nullptr;
  engine::Ref<engine::SceneObject> _timerBeep;
  engine::Ref<engine::SceneObject> _targetCashObject;

 private:
  bool _isTargetCashValueShow = false;
  int _targetCashValue = 0;
  int _earnedCahsValue = 0;

 public:
  bool isTimerRequired = false;
  engine::Ref<engine::SceneObject> _loadingCanvas;

 private:
  void SetTimeScale(float scale);
  // The vehicle's "All Audio Sources" child on or off; nothing without a vehicle.
  void VehicleSounds(bool on);
  void HideTimerDisplay();
  void BeepActive(bool active);
  void ShowLoading();
  // Starts `delay` through this display once the interstitial is over.
  void LeaveAfterInterstitial(engine::Routine (UIController::*delay)(float));
  engine::Routine BtnReset(float delay);
  engine::Routine BtnHomeDelay(float delay);
  engine::Routine BtnNextLevelDelay(float delay);

  engine::ListenerRef<UiCallBackMethods> _uiCallBackMethods;
};

}  // namespace game
