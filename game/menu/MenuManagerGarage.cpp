// The garage's dialogs that explain themselves: the buy confirmation with the bus, its price
// and the balance after it, the level that unlocks a locked bus, the tuning steps of speed
// and handling with their prices, and one dialog at a time.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuShow.h"
#include "game/menu/VehicalDetailPanel.h"
#include "game/state/BusUpgrades.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"

namespace game {

namespace {

using Kind = BusUpgrades::Kind;

// A label that is not wired or has gone is skipped, so callers need not test their text
// references.
void Say(const engine::Ref<engine::Text>& text, std::string content) {
  if (engine::Text* target = text.Get()) target->Content(std::move(content));
}

// The long names are for the dialogs; ShowUpgradePrices uses its own shorter "STEER" on the
// button.
const char* StepName(Kind kind) { return kind == Kind::Speed ? "SPEED" : "HANDLING"; }

}  // namespace

// Keeps at most one of the listed dialogs open: it closes the others, then opens the one given.
// Passing null closes them all. A new garage dialog has to join this array, or it would stay open
// behind the next one.
void MenuManager::ShowGarageDialog(engine::SceneObject* dialog) {
  MessageDialogPanel* message = _messageDialog.Get();
  engine::SceneObject* messageObject =
      message != nullptr ? menu_detail::ObjectOf(message->_messageDialogPanel) : nullptr;
  engine::SceneObject* const dialogs[] = {buyConfirmation_.Get(),
                                          menu_detail::ObjectOf(img_msg),
                                          menu_detail::ObjectOf(no_cash),
                                          menu_detail::ObjectOf(lim_speed),
                                          menu_detail::ObjectOf(lim_steer),
                                          menu_detail::ObjectOf(speed_dedution),
                                          menu_detail::ObjectOf(steer_dedution),
                                          messageObject};
  for (engine::SceneObject* other : dialogs) {
    // The requested dialog is skipped so that it is not switched off and on again. Closed ones are
    // skipped too, so the message dialog's closing steps run only when it is really open.
    if (other == nullptr || other == dialog || !other->ActiveSelf()) continue;
    // The message dialog closes its own way, giving back the button it held.
    if (other == messageObject) {
      message->ShowMessageDialog(false);
    } else {
      other->SetActive(false);
    }
  }
  if (dialog != nullptr) dialog->SetActive(true);
}

// Describes the purchase without deciding it. The dialog opens even when cash is short or the
// level is not passed, and buy_now makes the same checks again before it charges.
void MenuManager::OpenBuyConfirmation() {
  const SharedVehicalInfo::Vehical* bus = Catalogue().AtPosition(Catalogue().CurrentVehicalIndex());
  if (bus == nullptr) return;
  const SharedPref& prefs = Prefs();
  const int cash = prefs.GameGlobalCash();
  std::string text = bus->Name() + "\n";
  text += bus->Price() == 0 ? std::string("Free") : fmt::format("Price: {}$", bus->Price());
  // With 1500 in cash and a price of 1200 the line reads "Balance after: 300$"; with 900 it reads
  // "You have 900$: 300$ short".
  if (cash >= bus->Price()) {
    text += fmt::format("\nBalance after: {}$", cash - bus->Price());
  } else {
    text += fmt::format("\nYou have {}$: {}$ short", cash, bus->Price() - cash);
  }
  if (!prefs.GetBool(ItemKey(prefs.PrefVar().Level(), bus->UnLockedAtLevel()))) {
    text += fmt::format("\nPass level {} first", bus->UnLockedAtLevel());
  }
  Say(buyConfirmationText_, std::move(text));
  ShowGarageDialog(buyConfirmation_.Get());
  // Needed on each opening, because buy_now turns the button off after a purchase and after a
  // refusal for cash.
  menu_detail::Usable(buy_now_btn, true);
}

// Reads the same per-level flag that buy_now tests, so the label and the purchase agree on whether
// the level is passed.
void MenuManager::ShowUnlockLevel(const SharedVehicalInfo::Vehical& bus) const {
  const SharedPref& prefs = Prefs();
  const int level = bus.UnLockedAtLevel();
  if (prefs.GetBool(ItemKey(prefs.PrefVar().Level(), level))) {
    Say(unlockText_, fmt::format("Level {} passed: ready to buy", level));
  } else {
    Say(unlockText_, fmt::format("Unlocks at level {}", level));
  }
}

// Rewrites the captions of both tuning buttons. It runs when another bus is displayed and after a
// step is bought, since the price depends on the steps this bus already has.
void MenuManager::ShowUpgradePrices(const SharedVehicalInfo::Vehical& bus) const {
  const std::pair<const engine::Ref<engine::Button>*, Kind> buttons[] = {{&speed, Kind::Speed},
                                                                         {&steer, Kind::Steer}};
  for (const auto& [button, kind] : buttons) {
    engine::Button* target = button->Get();
    engine::Text* caption =
        target != nullptr ? target->Object().GetComponentInChildren<engine::Text>(true) : nullptr;
    if (caption == nullptr) continue;
    const char* name = kind == Kind::Speed ? "SPEED" : "STEER";
    // The price shown is that of the next step: with 2 steps owned the caption asks for
    // StepPrice(3). At kMostSteps it reads "SPEED MAX" or "STEER MAX", and no price is asked for
    // beyond the last step.
    const int owned = BusUpgrades::Steps(Prefs(), kind, bus.VechicalId());
    caption->Content(owned >= BusUpgrades::kMostSteps
                         ? fmt::format("{} MAX", name)
                         : fmt::format("{}+ {}$", name, BusUpgrades::StepPrice(owned + 1)));
  }
}

// Buys one tuning step for the browsed bus. BuyStep decides the outcome, and this method turns it
// into a dialog and refreshed figures.
void MenuManager::BuyUpgrade(const std::string& Altration) {
  // Other words are turned away here, because the next line would take anything but "speed" for
  // steering.
  if (Altration != "speed" && Altration != "steer") return;
  const Kind kind = Altration == "speed" ? Kind::Speed : Kind::Steer;
  SharedVehicalInfo::Vehical* bus = Catalogue().AtPosition(Catalogue().CurrentVehicalIndex());
  // Only a bus the player can drive is tuned; its buttons are not usable otherwise.
  if (bus == nullptr || !bus->IsPurchased() || bus->IsLocked()) return;
  ClickSound();
  SharedPref& prefs = Prefs();
  const BusUpgrades::Purchase bought = BusUpgrades::BuyStep(prefs, kind, bus->VechicalId());
  switch (bought.result) {
    case BusUpgrades::Result::AtLimit: {
      const engine::Ref<engine::Image>& limit = kind == Kind::Speed ? lim_speed : lim_steer;
      ShowGarageDialog(menu_detail::ObjectOf(limit));
      return;
    }
    case BusUpgrades::Result::ShortOfCash:
      // In this case steps is the number already owned, so the step that was refused is one
      // higher: with 2 owned the notice names step 3. After a purchase the count already includes
      // the new step and is printed as it is.
      Say(noCashText_,
          fmt::format("NOT ENOUGH CASH\n{} STEP {} COSTS {}$, YOU HAVE {}$", StepName(kind),
                      bought.steps + 1, bought.price, prefs.GameGlobalCash()));
      ShowGarageDialog(menu_detail::ObjectOf(no_cash));
      return;
    case BusUpgrades::Result::NotStored:
      return;  // the store said why; nothing was paid
    case BusUpgrades::Result::Bought:
      break;
  }
  // Read after BuyStep, so the label and the notice both show what is left and not the balance
  // before the purchase.
  const int cash = prefs.GameGlobalCash();
  ShowBalance(cash);
  Say(kind == Kind::Speed ? speedDeductionText_ : steerDeductionText_,
      fmt::format("{} STEP {} OF {} BOUGHT\n{}$ DEDUCTED, {}$ LEFT", StepName(kind), bought.steps,
                  BusUpgrades::kMostSteps, bought.price, cash));
  // The text has to be written before this call, which merely opens the matching notice and closes
  // any other garage dialog.
  deduction_msg(Altration);
  // The panel and the captions were drawn with the old step count, so both are refreshed: the
  // button moves on to the next price or to MAX.
  if (VehicalDetailPanel* panel = _vehicalDetailPanel.Get()) panel->UpdateValues();
  ShowUpgradePrices(*bus);
}

}  // namespace game
