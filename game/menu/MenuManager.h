#pragma once
// The main menu's director. On its first frame it writes a new player's defaults or loads the
// stored state into the bus catalogue, shows the balance, restores the control scheme and
// opens the main screen (or the bus selection after a completed level). Then it switches the
// panels, keeps sound and control settings, runs the bus selection and shop, the mode and
// level buttons, the gameplay load behind an interstitial, and the cash rewards, sharing,
// rating and other-games links. Split by topic over MenuManager*.cpp.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Complete types for the Refs below, which a cloned menu copies.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSprite.h"
#include "game/ads/RewardedAdResult.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/menu/AvatarSelection.h"
#include "game/menu/VehicalDetailPanel.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/state/VehicalSelectionMode.h"

namespace engine {
class SceneLoad;
}  // namespace engine

namespace game {

class PanelsComponent;
class SharedGlobalVariables;
class SharedPref;
class SharedVehicalInfo;
class VehicalDetailPanel;

class MenuManager : public engine::Component {
 public:
  static constexpr const char* kShareTitle = "Quarrowen";

  // Null: the process-wide assets.
  SharedGlobalVariables* _gameVaribales = nullptr;
  SharedPref* _prefController = nullptr;
  SharedVehicalInfo* _vehicalInfoList = nullptr;
  int _totalLevels = 30;
  engine::Ref<MessageDialogPanel> _messageDialog;
  engine::Ref<engine::Text> _gameBalanceView;
  engine::Ref<AvatarSelection> _avatarPanel;
  engine::Ref<engine::SceneObject> Main_Menu;
  engine::Ref<engine::SceneObject> Level_Menu;
  engine::Ref<engine::SceneObject> Bus_Menu;
  engine::Ref<engine::SceneObject> settings_panel;
  engine::Ref<engine::SceneObject> rating_panel;
  engine::Ref<engine::SceneObject> More_Games;
  engine::Ref<engine::SceneObject> share_Game;
  engine::Ref<engine::SceneObject> shopPanel;
  engine::Ref<engine::SceneObject> Exit_Menu;
  engine::Ref<engine::SceneObject> pnl_Loading;
  // [0] off / not selected, [1] on / selected.
  std::array<engine::UiSprite, 2> AudioMode;
  std::array<engine::UiSprite, 2> ControlsTilt;
  std::array<engine::UiSprite, 2> ControlsSteer;
  std::array<engine::UiSprite, 2> ControlsButton;
  engine::Ref<engine::Button> sound;
  engine::Ref<engine::Button> buy_btn;
  engine::Ref<engine::Button> ply_btn;
  engine::Ref<engine::Button> ok_btn;
  engine::Ref<engine::Button> nxt_btn;
  engine::Ref<engine::Button> buy_now_btn;
  engine::Ref<engine::Image> _loadingBar;
  engine::Ref<engine::Image> img_msg;
  engine::Ref<engine::Image> lim_speed;
  engine::Ref<engine::Image> lim_steer;
  engine::Ref<engine::Image> no_cash;
  engine::Ref<engine::SceneObject> lock_img;
  engine::Ref<engine::Button> steer;
  engine::Ref<engine::Button> speed;
  engine::Ref<VehicalDetailPanel> _vehicalDetailPanel;
  engine::Ref<engine::AudioSource> btn_click;
  engine::Ref<engine::AudioSource> Game_sound;
  engine::Ref<engine::Image> steer_dedution;
  engine::Ref<engine::Image> speed_dedution;
  engine::Ref<engine::Camera> Menu_Cam;
  std::shared_ptr<engine::SceneLoad> asyncOperation;
  engine::RoutineHandle _cameraRoutine;
  // Camera viewpoints by bus position; entry 0 belongs to no bus.
  std::vector<engine::Ref<engine::Transform>> Bus;
  float stopingDistance = 0.05f;
  engine::Ref<engine::Transform> _targetPosition;
  float distance = 0.0f;
  engine::Ref<engine::Button> TiltButton;
  engine::Ref<engine::Button> SteerButton;
  engine::Ref<engine::Button> ArrowButton;
  engine::Ref<engine::Button> ply_Or_ok_btn;
  // The garage's own pieces: the buy confirmation and its text (the bus, its price and the
  // balance after buying it), the line under the lock sign naming the level that unlocks the
  // bus, and the texts of the notices for a tuning step bought or not affordable.
  engine::Ref<engine::SceneObject> buyConfirmation_;
  engine::Ref<engine::Text> buyConfirmationText_;
  engine::Ref<engine::Text> unlockText_;
  engine::Ref<engine::Text> speedDeductionText_;
  engine::Ref<engine::Text> steerDeductionText_;
  engine::Ref<engine::Text> noCashText_;

  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // Start-up, panels, settings, quitting.
  void Initalization();
  void InitalizationAfter();
  void all_false();
  void SettingPanel(bool isActive);
  void RatingPanel(bool isActive);
  void QuitPanel(bool isActive);
  void MoreGamePanel(bool isActive);
  void SharePanel(bool isActive);
  void Shop_Panel(bool isActive);
  void BackToMainScreen();
  void Set_sound();
  void SetSoundSettings();
  void ArrowButtonFunc();
  void TiltButtonFunc();
  void SteerButtonFunc();
  void _btnShowAvtarCall();
  void _btnQuitCall();

  // Bus selection and shop.
  void BusSelectionPanel(VehicalSelectionMode mode);
  void BusSelectionPanel(const PanelsComponent& panel);
  void VehicalSelection(VehicalSelectionMode SelectionMode);
  void display(int i);
  void SetCameraAtVehical(int index);
  engine::Routine _cameraUpdate(int index);
  void BtnBusSelectionPositive();
  void OnVehicalSelectionBack();
  void Backto_BusMenu();
  void PlayGame();
  void buy_now();
  engine::Routine onbus_purchase();
  void BtnShowCashBuyDialog(bool isActive);
  void no_cashhide();
  void Off_maxMessage();
  void deduction_msg(const std::string& Altration);
  void cashmsgpnl_off(const std::string& ident);
  // The buy button: opens the confirmation for the browsed bus.
  void OpenBuyConfirmation();
  // The SPEED+ ("speed") and STEER+ ("steer") buttons: buys one tuning step of the browsed
  // bus (BusUpgrades) and says what it cost, that the cash does not cover it, or that the
  // bus is at its limit.
  void BuyUpgrade(const std::string& Altration);
  // Shows `dialog` as the garage's only dialog: whichever other one is open closes first,
  // so that none stacks over another's buttons. Null closes them all.
  void ShowGarageDialog(engine::SceneObject* dialog);

  // Mode and level buttons.
  void GamePlayFreeMode();
  void GamePlayLevelMode();
  void play_level(int lvl);
  void LevelModeCall();

  // Loading the gameplay scene.
  void Loading();
  engine::Routine LoadGamePlayScene();
  engine::Routine LoadLevelWithoutAd();

  // Cash rewards, sharing, rating, other games.
  void GetCashWithAds(int index);
  void onInterstitialCashRecived();
  void onInterstitialVideoCashRecived(RewardedAdResult result, const std::string& message);
  void AddBalance(int value);
  void _btnShareCall();
  engine::Routine ShareAndroidText();
  void _btnRateGameCall();
  void _btnMoreGameCall();
  void _btnOtherGameOneCall();
  void _btnOtherGameTwoCall();

  // Whether the rewarded-video handler is subscribed to the ad facade.
  bool IsWaitingForRewardedVideo() const { return _rewardedListener.has_value(); }

 private:
  SharedGlobalVariables& Globals() const;
  SharedPref& Prefs() const;
  SharedVehicalInfo& Catalogue() const;
  void ClickSound() const;
  void ShowBalance(int balance) const;
  void ShowFirstTimeInterstitial() const;
  void ShowSchemeImages(bool arrow, bool tilt, bool steerWheel) const;
  void StopCameraGlide();
  // The line under the lock sign and the tuning buttons' captions, for the bus shown.
  void ShowUnlockLevel(const SharedVehicalInfo::Vehical& bus) const;
  void ShowUpgradePrices(const SharedVehicalInfo::Vehical& bus) const;
  void UnsubscribeRewardedVideo();
  // Credits the cash, shows the new balance and tells the player.
  void PayReward(int cash);

  std::optional<engine::UiEvent<RewardedAdResult, std::string>::ListenerId> _rewardedListener;
};

}  // namespace game
