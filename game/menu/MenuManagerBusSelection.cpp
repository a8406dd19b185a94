// The bus panel: browsing the catalogue with the camera gliding between the buses, the
// detail panel and its buttons, confirming the chosen bus and buying one.

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/hud/PanelsComponent.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuShow.h"
#include "game/menu/VehicalDetailPanel.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"

namespace game {

using menu_detail::Usable;

// The flag on the ads controller is raised before the ad is requested, so a second call finds it
// set and returns. The Free Mode button relies on this: one click reaches this method through
// GamePlayFreeMode and again through BusSelectionPanel.
void MenuManager::ShowFirstTimeInterstitial() const {
  AdsController* ads = AdsController::Instance();
  if (ads == nullptr || ads->IsFirstTimeLoaded()) return;
  ads->IsFirstTimeLoaded(true);
  ads->ShowInterstitial();
}

// Must run before a new glide is started. _targetPosition and distance are members shared by all
// glides, so two running together would both step the camera in the same frame. Resetting the
// handle lets this be called again when nothing runs.
void MenuManager::StopCameraGlide() {
  if (_cameraRoutine) StopRoutine(_cameraRoutine);
  _cameraRoutine.Reset();
}

void MenuManager::BusSelectionPanel(const PanelsComponent& panel) {
  ShowFirstTimeInterstitial();
  BusSelectionPanel(panel.mode);
}

// Drops any earlier browsing by setting both the browsed and the selected position to the bus
// stored in the preferences, and sends the camera there.
void MenuManager::BusSelectionPanel(VehicalSelectionMode mode) {
  StopCameraGlide();
  const int stored = Prefs().GetInt(Prefs().PrefVar().VehicalSelected());
  Catalogue().CurrentVehicalIndex(stored);
  Catalogue().SelectedIndexVehical(stored);
  _cameraRoutine = StartRoutine(_cameraUpdate(stored));
  // The mode must be in Globals before VehicalSelection runs, because display reads it from there
  // to choose the action button. With None the camera still moves, but the panel stays shut.
  Globals().VehicalCurrentSelectionMode(mode);
  if (mode != VehicalSelectionMode::None) VehicalSelection(mode);
}

void MenuManager::VehicalSelection(VehicalSelectionMode /*SelectionMode*/) {
  menu_detail::Show(Bus_Menu, true);
  display(Catalogue().SelectedIndexVehical());
}

// Redraws the whole panel for one position: details, action button, lock, prices and unlock level.
// When the position holds no bus it returns before changing anything, so the previous bus stays on
// show.
void MenuManager::display(int i) {
  SharedVehicalInfo::Vehical* bus = Catalogue().AtPosition(i);
  if (bus == nullptr) return;  // no bus at that position: nothing to show
  ShowGarageDialog(nullptr);   // a notice about the bus shown before is stale now
  if (VehicalDetailPanel* panel = _vehicalDetailPanel.Get()) {
    panel->CurrentVehical(bus);
    panel->UpdateValues();
  }
  // The old action button is hidden before ply_Or_ok_btn is pointed at another one. Without this,
  // opening the panel from free mode and later from the garage would leave ply_btn showing beside
  // ok_btn.
  if (engine::Button* previous = ply_Or_ok_btn.Get()) {
    previous->Interactable(false);
    previous->Object().SetActive(false);
  }
  switch (Globals().VehicalCurrentSelectionMode()) {
    case VehicalSelectionMode::FromLevelMode:
      ply_Or_ok_btn = nxt_btn;
      break;
    case VehicalSelectionMode::FromFreeMode:
      ply_Or_ok_btn = ply_btn;
      break;
    default:
      ply_Or_ok_btn = ok_btn;
      break;
  }
  const bool owned = bus->IsPurchased();
  // Three states follow from these two flags. A bus not owned shows the lock and the buy button;
  // one owned but locked shows the lock and an unusable action button; one owned and unlocked has
  // no lock, and its action and tuning buttons work.
  const bool drivable = owned && !bus->IsLocked();
  menu_detail::Show(lock_img, !drivable);
  menu_detail::Show(buy_btn, !owned);
  Usable(buy_btn, !owned);
  menu_detail::Show(ply_Or_ok_btn, owned);
  Usable(ply_Or_ok_btn, drivable);
  Usable(speed, drivable);
  Usable(steer, drivable);
  ShowUnlockLevel(*bus);
  ShowUpgradePrices(*bus);
  menu_detail::Show(Main_Menu, false);
}

// The argument is a step from the browsed position, not a position. With six viewpoints last is 5,
// so stepping +1 from 5 gives 6 and wraps to 1, and stepping -1 from 1 gives 0 and wraps to 5.
// Viewpoint 0, the showroom overview, is never reached by stepping.
void MenuManager::SetCameraAtVehical(int index) {
  // Positions run from 1 to the last viewpoint; without viewpoints, over the catalogue.
  const int last = Bus.size() > 1 ? static_cast<int>(Bus.size()) - 1
                                  : static_cast<int>(Catalogue().VehicalList().size());
  int position = Catalogue().CurrentVehicalIndex() + index;
  if (position <= 0) position = last;
  if (position > last) position = 1;
  // Browsing moves the current index alone. The selected index keeps the confirmed bus, which is
  // what OnVehicalSelectionBack returns to.
  Catalogue().CurrentVehicalIndex(position);
  StopCameraGlide();
  _cameraRoutine = StartRoutine(_cameraUpdate(position));
  display(position);
}

// Eases the camera towards a viewpoint by covering a fraction of the remaining gap each frame,
// until the gap is within stopingDistance. An index outside Bus ends the routine with the camera
// left where it is.
engine::Routine MenuManager::_cameraUpdate(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Bus.size()) co_return;
  _targetPosition = Bus[static_cast<std::size_t>(index)];
  engine::Camera* camera = Menu_Cam.Get();
  if (camera == nullptr || !_targetPosition) co_return;
  engine::Transform& cam = camera->GetTransform();
  distance = engine::Distance(cam.Position(), _targetPosition->Position());
  while (distance > stopingDistance) {
    // The target is fetched again after each wait, since the viewpoint may have gone while the
    // routine was suspended.
    engine::Transform* target = _targetPosition.Get();
    if (target == nullptr) co_return;
    distance = engine::Distance(cam.Position(), target->Position());
    // At time scale 1 the step is 0.05, so a gap of 10 units shrinks to 9.5, then 9.025. The step
    // is per frame and does not depend on frame length; at time scale 0 the camera holds still
    // while the routine keeps waiting. The clamp prevents overshooting and keeps the factor in the
    // range glm::lerp accepts.
    const float step = std::clamp(GetEngine().GetTime().TimeScale() * 0.05f, 0.0f, 1.0f);
    // Linear blending of two quaternions gives one shorter than unit length, so it is normalised
    // before it serves as a rotation.
    cam.Rotation(glm::normalize(glm::lerp(cam.Rotation(), target->Rotation(), step)));
    cam.Position(glm::mix(cam.Position(), target->Position(), step));
    co_await engine::NextFrame{};
  }
}

// Makes the browsed bus the selected one and writes it to the preferences, where BusSelectionPanel
// and play_level read it back.
void MenuManager::BtnBusSelectionPositive() {
  BackToMainScreen();
  Catalogue().SelectedIndexVehical(Catalogue().CurrentVehicalIndex());
  Prefs().SetInt(Prefs().PrefVar().VehicalSelected(), Catalogue().SelectedIndexVehical());
}

void MenuManager::OnVehicalSelectionBack() {
  switch (Globals().VehicalCurrentSelectionMode()) {
    case VehicalSelectionMode::FromLevelMode:
      all_false();
      BackToMainScreen();
      break;
    case VehicalSelectionMode::FromMainMenu:
    case VehicalSelectionMode::FromFreeMode:
      BackToMainScreen();
      break;
    default:
      break;
  }
  // Browsing is undone in every mode, even where the switch changes no screen, so the current
  // index never stays on a bus that was merely looked at.
  Catalogue().CurrentVehicalIndex(Catalogue().SelectedIndexVehical());
}

void MenuManager::Backto_BusMenu() {
  menu_detail::Show(Bus_Menu, true);
  ClickSound();
}

// Selects the browsed bus for the coming game without writing it to the preferences, so the next
// BusSelectionPanel starts again from the stored one.
void MenuManager::PlayGame() {
  Catalogue().SelectedIndexVehical(Catalogue().CurrentVehicalIndex());
  ClickSound();
  Loading();
}

// Runs the checks in the order owned, cash, level, and touches the balance after all of them have
// passed. Each refusal returns with cash and ownership unchanged.
void MenuManager::buy_now() {
  const int position = Catalogue().CurrentVehicalIndex();
  SharedPref& prefs = Prefs();
  const auto& keys = prefs.PrefVar();
  const int cash = prefs.GetInt(keys.Cash());
  ClickSound();
  SharedVehicalInfo::Vehical* bus = Catalogue().AtPosition(position);
  if (bus == nullptr) return;
  // A second tap on the confirmation must not charge again for a bus already owned.
  if (bus->IsPurchased()) return;
  // A balance equal to the price is enough: 500 in cash buys a bus priced 500 and leaves 0.
  if (cash < bus->Price()) {
    ShowGarageDialog(menu_detail::ObjectOf(img_msg));
    StartRoutine(onbus_purchase());
    // The button stays unusable until OpenBuyConfirmation enables it again for a fresh attempt.
    Usable(buy_now_btn, false);
    return;
  }
  if (!prefs.GetBool(ItemKey(keys.Level(), bus->UnLockedAtLevel()))) {
    // The confirmation is closed first, because the message dialog opens through its own method
    // and not through ShowGarageDialog, which would have closed the others.
    ShowGarageDialog(nullptr);
    if (MessageDialogPanel* dialog = _messageDialog.Get()) {
      const std::string level = std::to_string(bus->UnLockedAtLevel());
      dialog->MessageText("You have to pass level :" + level + " First !");
      dialog->ButtonToInactive(buy_now_btn.Get());
      dialog->ShowMessageDialog(true);
    }
    return;
  }
  prefs.SetInt(keys.Cash(), cash - bus->Price());
  ShowBalance(prefs.GetInt(keys.Cash()));
  SharedVehicalInfo::StorePurchase(prefs, *bus);
  Usable(buy_now_btn, false);
  // Has to follow StorePurchase, since display reads IsPurchased to replace the buy button with
  // the action button. It also closes the confirmation through ShowGarageDialog.
  display(bus->VechicalId());
}

engine::Routine MenuManager::onbus_purchase() {
  BtnShowCashBuyDialog(true);
  co_await engine::WaitSeconds{2.0f};
}

// Opening goes through ShowGarageDialog and so closes the other dialogs; closing hides this notice
// alone and leaves the rest as they are.
void MenuManager::BtnShowCashBuyDialog(bool isActive) {
  if (isActive) {
    ShowGarageDialog(menu_detail::ObjectOf(img_msg));
  } else {
    menu_detail::Show(img_msg, isActive);
  }
}

void MenuManager::no_cashhide() { menu_detail::Show(no_cash, false); }

void MenuManager::Off_maxMessage() {
  menu_detail::Show(lim_speed, false);
  menu_detail::Show(lim_steer, false);
}

void MenuManager::deduction_msg(const std::string& Altration) {
  const engine::Ref<engine::Image>* notice = nullptr;
  if (Altration == "steer") notice = &steer_dedution;
  if (Altration == "speed") notice = &speed_dedution;
  // The check on the image matters: passing null to ShowGarageDialog would close every garage
  // dialog instead of leaving them alone. An unknown name ends here without effect for the same
  // reason.
  if (notice != nullptr && *notice) ShowGarageDialog(menu_detail::ObjectOf(*notice));
}

void MenuManager::cashmsgpnl_off(const std::string& ident) {
  if (ident == "steer") menu_detail::Show(steer_dedution, false);
  if (ident == "speed") menu_detail::Show(speed_dedution, false);
}

}  // namespace game
