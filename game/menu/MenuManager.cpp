// Menu start-up, panel switching, sound and control settings, the back key and quitting.

#include "game/menu/MenuManager.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/menu/AvatarSelection.h"
#include "game/menu/MenuShow.h"
#include "game/menu/ShopContentView.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"

namespace game {

namespace {
// Changes the Image on the button's own object; a missing button or image is skipped, so a menu
// without that button still works.
void SetButtonImage(const engine::Ref<engine::Button>& button, const engine::UiSprite& sprite) {
  engine::Button* target = button.Get();
  if (target == nullptr) return;
  if (auto* image = target->GetComponent<engine::Image>()) image->Sprite(sprite);
}
}  // namespace

// This and the next two accessors choose their asset on each call, so a pointer assigned later
// takes effect at the next use.
SharedGlobalVariables& MenuManager::Globals() const {
  return _gameVaribales != nullptr ? *_gameVaribales : SharedGlobalVariables::Instance();
}
SharedPref& MenuManager::Prefs() const {
  return _prefController != nullptr ? *_prefController : SharedPref::Instance();
}
SharedVehicalInfo& MenuManager::Catalogue() const {
  return _vehicalInfoList != nullptr ? *_vehicalInfoList : SharedVehicalInfo::Instance();
}

void MenuManager::ClickSound() const {
  if (engine::AudioSource* click = btn_click.Get()) click->Play();
}

void MenuManager::ShowBalance(int balance) const {
  if (engine::Text* view = _gameBalanceView.Get()) view->Content(std::to_string(balance));
}

// The order matters: the defaults or stored state come first, because the balance, the control
// scheme and the opening screen are all read from them.
void MenuManager::OnFirstFrame() {
  // Undoes any slowed or stopped time left over from an earlier scene.
  GetEngine().GetTime().TimeScale(1.0f);
  SharedPref& prefs = Prefs();
  const auto& keys = prefs.PrefVar();
  if (prefs.GetBool(keys.IsInitializedGameParameters())) {
    InitalizationAfter();
  } else {
    Initalization();
  }
  // Copies the stored cash into the shared state, from which the balance is shown. It has to
  // follow Initalization(), which credits a new player's first cash.
  Globals().GameBalance(prefs.GameGlobalCash());
  ShowBalance(Globals().GameBalance());
  Catalogue().CurrentVehicalIndex(1);
  Catalogue().SelectedIndexVehical(1);
  if (engine::Button* button = speed.Get()) button->Interactable(true);
  if (engine::Button* button = steer.Get()) button->Interactable(true);

  // The stored numbers are those written by the three handlers: 0 arrows, 1 tilt, 2 steering
  // wheel. Calling a handler stores the same number again and redraws the buttons.
  if (prefs.HasKey(keys.VehicalControlSelected())) {
    switch (prefs.GetInt(keys.VehicalControlSelected())) {
      case 0:
        ArrowButtonFunc();
        break;
      case 1:
        TiltButtonFunc();
        break;
      case 2:
        SteerButtonFunc();
        break;
      default:
        break;  // an unknown scheme keeps the buttons as authored
    }
  } else {
    // No scheme chosen yet: the steering wheel becomes the choice and is stored, so the next start
    // takes the branch above.
    SteerButtonFunc();
  }

  // The screen mode sits in the shared state, so another scene can set it to Vehical and have the
  // menu open at the bus selection instead of the main screen.
  if (Globals().MenuCurrentScreenSelection() == MenuScreenSelectionMode::Vehical) {
    menu_detail::Show(Main_Menu, false);
    BusSelectionPanel(VehicalSelectionMode::FromLevelMode);
  } else {
    Globals().GameCurrentSceneMode(GameSceneMode::MainMenu);
    Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Menu);
    all_false();
    menu_detail::Show(Main_Menu, true);
  }
}

// Runs only while the initialised mark is absent. That guard matters because the cash line adds to
// the balance, so a second run would pay the credit again.
void MenuManager::Initalization() {
  SharedPref& prefs = Prefs();
  const auto& keys = prefs.PrefVar();
  // One transaction: a first start cut short stores neither the initialised mark nor any of
  // the defaults it stands for, so the next start writes them all.
  prefs.WriteTogether([&] {
    prefs.SetBool(keys.SoundSetting(), true);
    prefs.GameGlobalCash(1000);  // a credit on the absent balance
    prefs.SetInt(keys.VehicalSelected(), 1);
    prefs.SetBool(keys.IsInitializedGameParameters(), true);
    // Reads the sound flag back from the preferences, so it must come after the write above.
    SetSoundSettings();
    Catalogue().StoreFirstRunFlags(prefs);
    // Gives levels 1 to _totalLevels a 'not completed' flag. A key that already exists is kept, so
    // progress stored earlier is not wiped.
    for (int level = 1; level <= _totalLevels; ++level) {
      const std::string key = ItemKey(keys.Level(), level);
      if (!prefs.HasKey(key)) prefs.SetBool(key, false);
    }
  });
}

// The counterpart of Initalization() for a returning player. The sound setting is applied again
// because the listener's volume and the button's picture have to be set from the stored flag in
// each new menu.
void MenuManager::InitalizationAfter() {
  SetSoundSettings();
  SharedPref& prefs = Prefs();
  Catalogue().LoadStoredFlags(prefs);
  const int selected = prefs.GetInt(prefs.PrefVar().VehicalSelected());
  Catalogue().SelectedIndexVehical(selected);
  Catalogue().CurrentVehicalIndex(selected);
}

// The back key toggles the exit panel, with the shared screen mode as its memory: one press opens
// it and sets Quit, the next closes it and sets Menu. all_false() is not called, so the panels
// underneath stay as they are. The key itself never quits; _btnQuitCall() does.
void MenuManager::OnUpdate() {
  if (!engine::Input::Current().BackKeyDown()) return;
  if (Globals().MenuCurrentScreenSelection() == MenuScreenSelectionMode::Quit) {
    menu_detail::Show(Exit_Menu, false);
    Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Menu);
  } else {
    menu_detail::Show(Exit_Menu, true);
    Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Quit);
  }
}

void MenuManager::OnDestroy() {
  StopCameraGlide();
  // The ad facade outlives the menu: a video handler left subscribed would run on a
  // destroyed menu when a later video finishes.
  UnsubscribeRewardedVideo();
}

// Changes visibility only: the caller must then show a panel and set the screen mode to match.
// shopPanel is not in the list; Shop_Panel() opens and closes it.
void MenuManager::all_false() {
  for (const auto* panel : {&Main_Menu, &Bus_Menu, &Level_Menu, &settings_panel, &rating_panel,
                            &More_Games, &share_Game, &Exit_Menu, &pnl_Loading}) {
    menu_detail::Show(*panel, false);
  }
}

void MenuManager::SettingPanel(bool isActive) {
  ClickSound();
  if (isActive) {
    all_false();
    menu_detail::Show(settings_panel, true);
    Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Setting);
  } else {
    menu_detail::Show(settings_panel, false);
    menu_detail::Show(Main_Menu, true);
    Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Menu);
  }
}

void MenuManager::RatingPanel(bool isActive) {
  ClickSound();
  all_false();
  menu_detail::Show(isActive ? rating_panel : Main_Menu, true);
  Globals().MenuCurrentScreenSelection(isActive ? MenuScreenSelectionMode::Rating
                                                : MenuScreenSelectionMode::Menu);
}

void MenuManager::QuitPanel(bool isActive) {
  ClickSound();
  all_false();
  menu_detail::Show(isActive ? Exit_Menu : Main_Menu, true);
  // OnUpdate() relies on this mode: if the exit panel were open without Quit set, the next back
  // key press would show it again instead of closing it.
  Globals().MenuCurrentScreenSelection(isActive ? MenuScreenSelectionMode::Quit
                                                : MenuScreenSelectionMode::Menu);
}

// Laid over the main screen, which is neither hidden on opening nor shown again on closing;
// SharePanel() works the same way.
void MenuManager::MoreGamePanel(bool isActive) {
  ClickSound();
  menu_detail::Show(More_Games, isActive);
  Globals().MenuCurrentScreenSelection(isActive ? MenuScreenSelectionMode::More
                                                : MenuScreenSelectionMode::Menu);
}

void MenuManager::SharePanel(bool isActive) {
  ClickSound();
  menu_detail::Show(share_Game, isActive);
  Globals().MenuCurrentScreenSelection(isActive ? MenuScreenSelectionMode::Share
                                                : MenuScreenSelectionMode::Menu);
}

void MenuManager::Shop_Panel(bool isActive) {
  ClickSound();
  if (!isActive) {
    if (engine::SceneObject* shop = shopPanel.Get()) {
      // The shop's content goes back to where it was when the shop opened.
      if (auto* content = shop->GetComponentInChildren<ShopContentView>()) content->RestPosition();
    }
  }
  menu_detail::Show(shopPanel, isActive);
  Globals().MenuCurrentScreenSelection(isActive ? MenuScreenSelectionMode::Shop
                                                : MenuScreenSelectionMode::Menu);
}

void MenuManager::BackToMainScreen() {
  all_false();
  menu_detail::Show(Main_Menu, true);
  ClickSound();
  Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Menu);
  // Clears the mode of an earlier bus selection, so that it does not linger in the shared state.
  Globals().VehicalCurrentSelectionMode(VehicalSelectionMode::None);
}

void MenuManager::Set_sound() {
  ClickSound();
  SharedPref& prefs = Prefs();
  const auto& key = prefs.PrefVar().SoundSetting();
  // Flips the stored flag; SetSoundSettings() then reads it back. From true, false is stored, the
  // button takes AudioMode[0] and the volume drops to 0.
  prefs.SetBool(key, !prefs.GetBool(key));
  SetSoundSettings();
}

// The stored flag is the only source here, so the button's picture and the volume cannot disagree.
// The volume is the listener's, so it also silences the menu's click.
void MenuManager::SetSoundSettings() {
  const bool on = Prefs().GetBool(Prefs().PrefVar().SoundSetting());
  SetButtonImage(sound, AudioMode[on ? 1 : 0]);
  engine::AudioListener::Volume(on ? 1.0f : 0.0f);
}

// Redraws all three buttons each time, so the scheme chosen before loses its selected picture. The
// handlers below each pass exactly one true.
void MenuManager::ShowSchemeImages(bool arrow, bool tilt, bool steerWheel) const {
  SetButtonImage(ArrowButton, ControlsButton[arrow ? 1 : 0]);
  SetButtonImage(TiltButton, ControlsTilt[tilt ? 1 : 0]);
  SetButtonImage(SteerButton, ControlsSteer[steerWheel ? 1 : 0]);
}

// Plays no click, as the other two handlers do not, so OnFirstFrame() can use them to restore the
// scheme silently.
void MenuManager::ArrowButtonFunc() {
  Prefs().SetInt(Prefs().PrefVar().VehicalControlSelected(), 0);
  ShowSchemeImages(true, false, false);
}

void MenuManager::TiltButtonFunc() {
  Prefs().SetInt(Prefs().PrefVar().VehicalControlSelected(), 1);
  ShowSchemeImages(false, true, false);
}

void MenuManager::SteerButtonFunc() {
  Prefs().SetInt(Prefs().PrefVar().VehicalControlSelected(), 2);
  ShowSchemeImages(false, false, true);
}

void MenuManager::_btnShowAvtarCall() {
  if (AvatarSelection* avatars = _avatarPanel.Get()) avatars->ActiveAvatarPanel();
}

void MenuManager::_btnQuitCall() { GetEngine().Quit(); }

}  // namespace game
