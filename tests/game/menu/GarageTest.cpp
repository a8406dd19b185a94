// The garage's dialogs that explain themselves: the tuning steps bought from the bus panel
// with their notices, one dialog at a time, the level that unlocks a locked bus and the buy
// confirmation's text.

#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"
#include "game/state/BusUpgrades.h"

namespace game {
namespace {

using Kind = BusUpgrades::Kind;

// Starts every test in an open menu and drives the garage through MenuManager's own methods,
// reading back captions, dialogs and the store.
class GarageTest : public testing_support::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    OpenMenu();
  }
  void BrowseTo(int position) {
    Menu().BusSelectionPanel(VehicalSelectionMode::FromMainMenu);
    // SetCameraAtVehical takes a step and not a position: going from 1 to 3 passes 2. The current
    // position is read after the panel is opened, so a change made by opening it is counted.
    Menu().SetCameraAtVehical(position - Catalogue().CurrentVehicalIndex());
    ASSERT_EQ(Catalogue().CurrentVehicalIndex(), position);
  }
  void PassLevel(int n) const { Prefs().SetBool(ItemKey(Keys().Level(), n), true); }
  static std::string CaptionOf(const engine::Ref<engine::Button>& button) {
    const engine::Text* caption =
        Must(button.Get()).Object().GetComponentInChildren<engine::Text>(true);
    return caption != nullptr ? caption->Content() : "<no caption>";
  }
  VehicalDetailPanel& Detail() const { return Must(Menu()._vehicalDetailPanel.Get()); }
  // Which of the garage's dialogs are open, by name.
  std::string OpenDialogs() const {
    MenuManager& m = Menu();
    const std::pair<const char*, bool> dialogs[] = {
        {"confirmation", Shown(m.buyConfirmation_)},
        {"img_msg", Shown(m.img_msg)},
        {"no_cash", Shown(m.no_cash)},
        {"lim_speed", Shown(m.lim_speed)},
        {"lim_steer", Shown(m.lim_steer)},
        {"speed_dedution", Shown(m.speed_dedution)},
        {"steer_dedution", Shown(m.steer_dedution)},
        {"message", Must(dialog).Object().ActiveSelf()}};
    std::string open;
    for (const auto& [name, shown] : dialogs) {
      // Names are joined by spaces, so a result equal to one name also proves that the other seven
      // dialogs are closed, and an empty one that none is open.
      if (shown) open += open.empty() ? name : std::string(" ") + name;
    }
    return open;
  }
};

TEST_F(GarageTest, ATuningStepIsPaidShownOnThePanelAndStoredForTheBus) {
  const SharedVehicalInfo::Vehical& bus = BusAt(1);
  Prefs().SetInt(Keys().Cash(), 8000);
  BrowseTo(1);
  EXPECT_EQ(CaptionOf(Menu().speed), "SPEED+ 500$");
  EXPECT_EQ(TextOf(Detail().speedNumber_), std::to_string(bus.Speed()));

  Menu().BuyUpgrade("speed");
  EXPECT_EQ(OpenDialogs(), "speed_dedution");
  EXPECT_EQ(TextOf(Menu().speedDeductionText_),
            "SPEED STEP 1 OF 5 BOUGHT\n500$ DEDUCTED, 7500$ LEFT");
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 7500);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "7500");
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Speed, bus.VechicalId()), 1);
  EXPECT_EQ(CaptionOf(Menu().speed), "SPEED+ 1000$") << "the next step costs more";
  // The expected figure comes from BusUpgrades itself; the next check makes sure that the step
  // really adds something, so an unchanged figure cannot pass.
  const int raised = BusUpgrades::Raised(bus.Speed(), 1, SharedVehicalInfo::kMostSpeed);
  EXPECT_GT(raised, bus.Speed());
  EXPECT_EQ(TextOf(Detail().speedNumber_), std::to_string(raised));
  // The number changes at once but the slider moves over time, so a minute of game time lets it
  // settle before the exact comparison.
  Engine().RunFor(60.0f, 0.05f);
  EXPECT_EQ(Must(Detail()._speedSlider.Get()).Value(), static_cast<float>(raised))
      << "the slider follows";

  // Each kind counts its own steps: the first handling step costs 500 although speed is already at
  // one, and 7500 becomes 7000.
  Menu().BuyUpgrade("steer");
  EXPECT_EQ(OpenDialogs(), "steer_dedution") << "the speed notice made way";
  EXPECT_EQ(TextOf(Menu().steerDeductionText_),
            "HANDLING STEP 1 OF 5 BOUGHT\n500$ DEDUCTED, 7000$ LEFT");
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Steer, bus.VechicalId()), 1);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Speed, bus.VechicalId()), 1);

  // The steps stay with the bus after a restart.
  ReloadSharedAssets();
  OpenMenu();
  BrowseTo(1);
  EXPECT_EQ(TextOf(Detail().speedNumber_), std::to_string(raised));
  EXPECT_EQ(CaptionOf(Menu().steer), "STEER+ 1000$");
}

TEST_F(GarageTest, TuningStopsAtTheLimitAndAtTheCashAndNeverForABusNotOwned) {
  Prefs().SetInt(BusUpgrades::StepsKey(Kind::Speed, 1), BusUpgrades::kMostSteps);
  Prefs().SetInt(BusUpgrades::StepsKey(Kind::Steer, 1), 1);
  // 900 would pay for a first step at 500 but not for the second at 1000, so the refusal shows
  // that the price follows the stored count.
  Prefs().SetInt(Keys().Cash(), 900);
  BrowseTo(1);
  EXPECT_EQ(CaptionOf(Menu().speed), "SPEED MAX");

  Menu().BuyUpgrade("speed");
  EXPECT_EQ(OpenDialogs(), "lim_speed");
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 900);
  Menu().Off_maxMessage();

  Menu().BuyUpgrade("steer");
  EXPECT_EQ(OpenDialogs(), "no_cash");
  EXPECT_EQ(TextOf(Menu().noCashText_),
            "NOT ENOUGH CASH\nHANDLING STEP 2 COSTS 1000$, YOU HAVE 900$");
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Steer, 1), 1);
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 900);
  Menu().no_cashhide();

  Prefs().SetInt(BusUpgrades::StepsKey(Kind::Steer, 1), BusUpgrades::kMostSteps);
  Menu().BuyUpgrade("steer");
  EXPECT_EQ(OpenDialogs(), "lim_steer");

  // A bus not owned: its buttons are not usable, and a press that comes anyway buys nothing.
  Prefs().SetInt(Keys().Cash(), 100000);
  BrowseTo(2);
  EXPECT_EQ(OpenDialogs(), "") << "browsing closes the notice about the bus shown before";
  EXPECT_FALSE(Usable(Menu().speed));
  Menu().BuyUpgrade("speed");
  // A name that is neither kind is ignored without a dialog.
  Menu().BuyUpgrade("sped");
  EXPECT_EQ(OpenDialogs(), "");
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 100000);
  // Asks for the key itself, since a step count of zero written to the store would also be wrong.
  EXPECT_FALSE(Prefs().HasKey(BusUpgrades::StepsKey(Kind::Speed, 2)));
}

TEST_F(GarageTest, ANewDialogReplacesTheOneShownAndTheMessageDialogGivesBackItsButton) {
  const SharedVehicalInfo::Vehical& bus = BusAt(3);
  BrowseTo(3);
  Prefs().SetInt(Keys().Cash(), bus.Price() - 1);
  Menu().OpenBuyConfirmation();
  EXPECT_EQ(OpenDialogs(), "confirmation");
  // The level is not passed either, yet the cash dialog shows, so cash is tested first.
  Menu().buy_now();
  EXPECT_EQ(OpenDialogs(), "img_msg") << "the cash dialog replaces the confirmation";

  Prefs().SetInt(Keys().Cash(), bus.Price());
  Menu().OpenBuyConfirmation();
  EXPECT_EQ(OpenDialogs(), "confirmation");
  // The cash now equals the price, which is enough, so the refusal comes from the level and the
  // message dialog disables the buy button.
  Menu().buy_now();
  EXPECT_EQ(OpenDialogs(), "message");
  EXPECT_FALSE(Usable(Menu().buy_now_btn));
  Menu().deduction_msg("speed");
  EXPECT_EQ(OpenDialogs(), "speed_dedution");
  EXPECT_TRUE(Usable(Menu().buy_now_btn)) << "the message dialog closed its own way";
  Menu().BtnShowCashBuyDialog(true);
  EXPECT_EQ(OpenDialogs(), "img_msg");

  // A purchase closes the confirmation and shows the bus as owned.
  PassLevel(bus.UnLockedAtLevel());
  // The refused attempts took no cash, so the full price is still there and the passed level was
  // the last condition.
  Menu().OpenBuyConfirmation();
  Menu().buy_now();
  EXPECT_EQ(OpenDialogs(), "");
  EXPECT_TRUE(bus.IsPurchased());
}

TEST_F(GarageTest, ALockedBusNamesItsLevelAndTheConfirmationTheBusPriceAndBalanceAfter) {
  const SharedVehicalInfo::Vehical& bus = BusAt(3);
  const int level = bus.UnLockedAtLevel();
  const std::string price = std::to_string(bus.Price());
  BrowseTo(3);
  EXPECT_TRUE(Shown(Menu().lock_img));
  EXPECT_EQ(TextOf(Menu().unlockText_), "Unlocks at level " + std::to_string(level));

  struct Case {
    int cash;
    bool passed;
    std::string text;
  };
  // Balance after is cash less price: 250 over gives 250 and the exact price gives 0. One below
  // turns the line into a shortfall of 1$, and an unpassed level adds a line without replacing the
  // balance.
  const Case cases[] = {
      {bus.Price() + 250, true, bus.Name() + "\nPrice: " + price + "$\nBalance after: 250$"},
      {bus.Price(), true, bus.Name() + "\nPrice: " + price + "$\nBalance after: 0$"},
      {bus.Price() - 1, true,
       bus.Name() + "\nPrice: " + price + "$\nYou have " + std::to_string(bus.Price() - 1) +
           "$: 1$ short"},
      {bus.Price(), false,
       bus.Name() + "\nPrice: " + price + "$\nBalance after: 0$\nPass level " +
           std::to_string(level) + " first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Prefs().SetInt(Keys().Cash(), c.cash);
    Prefs().SetBool(ItemKey(Keys().Level(), level), c.passed);
    Menu().OpenBuyConfirmation();
    EXPECT_EQ(TextOf(Menu().buyConfirmationText_), c.text);
    // The button stays usable even when cash or level falls short; the refusal comes on pressing
    // it.
    EXPECT_TRUE(Usable(Menu().buy_now_btn));
  }
  // Once its level is passed the sign says the bus can be bought.
  Menu().SetCameraAtVehical(0);
  // The last case left the level's flag false, so the bus still counts as locked.
  EXPECT_TRUE(Shown(Menu().lock_img));
  EXPECT_EQ(TextOf(Menu().unlockText_), "Unlocks at level " + std::to_string(level));
  PassLevel(level);
  // A step of 0 stays on the same bus and draws its sign again from the store.
  Menu().SetCameraAtVehical(0);
  EXPECT_EQ(TextOf(Menu().unlockText_), "Level " + std::to_string(level) + " passed: ready to buy");
}

}  // namespace
}  // namespace game
