// The bus panel: browsing with the camera glide, the buttons offered for each reason the
// panel was opened, the detail panel, buying with enough and too little cash or before the
// unlock level, and the chosen bus stored only on confirmation.

#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"

namespace game {
namespace {

class ShopBusSelectionTest : public testing_support::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    OpenMenu();
  }
  std::string LevelKey(int n) const { return ItemKey(Keys().Level(), n); }
  bool StoredOwned(int id) const {
    return Prefs().GetBool(ItemKey(Keys().VehicalPurchasedValue(), id)) &&
           !Prefs().GetBool(ItemKey(Keys().VehicalLockedValue(), id));
  }
  float CameraDistanceTo(int position) {
    return engine::Distance(Must(Menu().Menu_Cam.Get()).GetTransform().Position(),
                            Must(Menu().Bus[static_cast<std::size_t>(position)].Get()).Position());
  }
  // Opens the panel from the main screen and browses to `position`.
  void BrowseTo(int position) {
    Menu().BusSelectionPanel(VehicalSelectionMode::FromMainMenu);
    Menu().SetCameraAtVehical(position - Catalogue().CurrentVehicalIndex());
    ASSERT_EQ(Catalogue().CurrentVehicalIndex(), position);
  }
};

TEST_F(ShopBusSelectionTest, BrowsingWrapsAtBothEndsAndTheCameraGlidesToTheBrowsedBus) {
  Menu().BusSelectionPanel(VehicalSelectionMode::FromMainMenu);
  ASSERT_EQ(Catalogue().CurrentVehicalIndex(), 1);
  Menu().SetCameraAtVehical(-1);
  EXPECT_EQ(Catalogue().CurrentVehicalIndex(), BusCount());
  EXPECT_EQ(TextOf(Must(Menu()._vehicalDetailPanel.Get())._VehicalName_), BusAt(BusCount()).Name());
  Menu().SetCameraAtVehical(1);
  EXPECT_EQ(Catalogue().CurrentVehicalIndex(), 1);
  Menu().SetCameraAtVehical(2);
  EXPECT_EQ(Catalogue().CurrentVehicalIndex(), 3);

  // The glide covers a share of the remaining way each frame and stops close to the bus.
  const float start = CameraDistanceTo(3);
  Engine().RunFrames(10, 0.02f);
  const float after10 = CameraDistanceTo(3);
  EXPECT_LT(after10, start * 0.7f);
  EXPECT_GT(after10, start * 0.5f);
  Engine().RunFrames(300, 0.02f);
  EXPECT_LT(CameraDistanceTo(3), 0.1f);
  EXPECT_TRUE(Menu()._cameraRoutine.HasEnded());
}

TEST_F(ShopBusSelectionTest, ThePanelOffersTheButtonForWhyItWasOpenedAndWhatTheBusIs) {
  struct Case {
    VehicalSelectionMode mode;
    engine::Ref<engine::Button> MenuManager::*offered;
  };
  const Case cases[] = {{VehicalSelectionMode::FromFreeMode, &MenuManager::ply_btn},
                        {VehicalSelectionMode::FromLevelMode, &MenuManager::nxt_btn},
                        {VehicalSelectionMode::FromMainMenu, &MenuManager::ok_btn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    MenuManager& m = Menu();
    m.BusSelectionPanel(c.mode);
    const engine::Ref<engine::Button>& offered = m.*(c.offered);
    EXPECT_EQ(m.ply_Or_ok_btn, offered);
    EXPECT_TRUE(Shown(m.Bus_Menu));
    EXPECT_FALSE(Shown(m.Main_Menu));
    // The first bus is owned.
    EXPECT_TRUE(Shown(offered));
    EXPECT_TRUE(Usable(offered));
    EXPECT_FALSE(Shown(m.buy_btn));
    EXPECT_FALSE(Shown(m.lock_img));
    EXPECT_TRUE(Usable(m.speed));
    // The second is not.
    m.SetCameraAtVehical(1);
    EXPECT_FALSE(Shown(offered));
    EXPECT_FALSE(Usable(offered));
    EXPECT_TRUE(Shown(m.buy_btn));
    EXPECT_TRUE(Usable(m.buy_btn));
    EXPECT_TRUE(Shown(m.lock_img));
    EXPECT_FALSE(Usable(m.speed));
    EXPECT_FALSE(Usable(m.steer));
    m.OnVehicalSelectionBack();
    EXPECT_EQ(Catalogue().CurrentVehicalIndex(), 1) << "back drops the browsed bus";
  }
  // Each mode's button was hidden again when the next mode's was offered.
  EXPECT_FALSE(Shown(Menu().ply_btn));
}

TEST_F(ShopBusSelectionTest, TheDetailPanelShowsNamePriceAndGlidesTheRatings) {
  VehicalDetailPanel& detail = Must(Menu()._vehicalDetailPanel.Get());
  BrowseTo(1);
  EXPECT_EQ(TextOf(detail._priceTextView), "Free");
  EXPECT_EQ(Must(detail._priceTextView.Get()).Color(), engine::Vec4(1.0f));
  BrowseTo(2);
  EXPECT_EQ(TextOf(detail._VehicalName_), BusAt(2).Name());
  EXPECT_EQ(TextOf(detail._priceTextView), std::to_string(BusAt(2).Price()) + "$");
  EXPECT_EQ(Must(detail._priceTextView.Get()).Color(), engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  engine::Slider& speed = Must(detail._speedSlider.Get());
  Engine().RunFrame(0.02f);  // the panel's first frame, now that the bus panel shows
  EXPECT_EQ(speed.MaxValue(), 200.0f);
  EXPECT_EQ(Must(detail._controlSlider.Get()).MaxValue(), 60.0f);
  // 2 % of the target a second: a quarter of the way after 12.5 s, whatever the rating.
  Engine().RunFor(12.5f, 0.05f);
  EXPECT_NEAR(speed.Value(), 0.25f * static_cast<float>(BusAt(2).Speed()), 1.0f);
  EXPECT_NEAR(Must(detail._controlSlider.Get()).Value(),
              0.25f * static_cast<float>(BusAt(2).Control()), 0.5f);
  Engine().RunFor(40.0f, 0.05f);
  EXPECT_EQ(speed.Value(), static_cast<float>(BusAt(2).Speed()));
  EXPECT_EQ(Must(detail._brakeSlider.Get()).Value(), static_cast<float>(BusAt(2).Brake()));
}

TEST_F(ShopBusSelectionTest, BuyingNeedsTheCashFirstAndThenTheUnlockLevel) {
  SharedVehicalInfo::Vehical& bus = BusAt(3);
  const int price = bus.Price();
  const int unlock = bus.UnLockedAtLevel();
  ASSERT_GT(price, 0);
  BrowseTo(3);

  // One short of the price: the cash dialog, whatever the level; nothing stored.
  Prefs().SetInt(Keys().Cash(), price - 1);
  Menu().buy_now();
  EXPECT_TRUE(Shown(Menu().img_msg));
  EXPECT_FALSE(Usable(Menu().buy_now_btn));
  EXPECT_FALSE(Must(dialog).Object().ActiveSelf()) << "the level test does not run";
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), price - 1);
  EXPECT_FALSE(StoredOwned(3));
  Menu().BtnShowCashBuyDialog(false);
  Must(Menu().buy_now_btn.Get()).Interactable(true);

  // Enough cash, the unlock level not passed: the dialog names the level.
  Prefs().SetInt(Keys().Cash(), price);
  Menu().buy_now();
  EXPECT_TRUE(Must(dialog).Object().ActiveSelf());
  EXPECT_EQ(dialogText->Content(),
            "You have to pass level :" + std::to_string(unlock) + " First !");
  EXPECT_FALSE(Usable(Menu().buy_now_btn)) << "the dialog holds the button while open";
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), price);
  EXPECT_FALSE(StoredOwned(3));
  Must(dialog).ShowMessageDialog(false);
  EXPECT_TRUE(Usable(Menu().buy_now_btn));

  // A cash equal to the price buys it once the level is passed.
  Prefs().SetBool(LevelKey(unlock), true);
  Menu().buy_now();
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 0);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "0");
  EXPECT_TRUE(StoredOwned(3));
  EXPECT_TRUE(bus.IsPurchased());
  EXPECT_FALSE(bus.IsLocked());
  EXPECT_FALSE(Usable(Menu().buy_now_btn));
  EXPECT_TRUE(Shown(Menu().ok_btn));
  EXPECT_TRUE(Usable(Menu().ok_btn));

  // A second tap on the confirmation charges nothing more.
  Prefs().SetInt(Keys().Cash(), price);
  Menu().buy_now();
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), price);
}

TEST_F(ShopBusSelectionTest, ABoughtBusStaysBoughtAndTheChoiceIsStoredOnlyOnConfirmation) {
  Prefs().SetInt(Keys().Cash(), 1'000'000);
  Prefs().SetBool(LevelKey(BusAt(2).UnLockedAtLevel()), true);
  BrowseTo(2);
  Menu().buy_now();
  ASSERT_TRUE(StoredOwned(2));
  ReloadSharedAssets();  // the application restarted
  OpenMenu();
  EXPECT_TRUE(BusAt(2).IsPurchased());

  BrowseTo(2);
  Menu().PlayGame();
  EXPECT_EQ(Catalogue().SelectedIndexVehical(), 2);
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalSelected()), 1) << "playing does not store the choice";
  OpenMenu();
  BrowseTo(2);
  Menu().BtnBusSelectionPositive();
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalSelected()), 2);
  EXPECT_TRUE(Shown(Menu().Main_Menu));
  EXPECT_FALSE(Shown(Menu().Bus_Menu));
  EXPECT_EQ(Globals().VehicalCurrentSelectionMode(), VehicalSelectionMode::None);
  // The panel opens on the stored bus.
  Menu().BusSelectionPanel(VehicalSelectionMode::FromFreeMode);
  EXPECT_EQ(Catalogue().CurrentVehicalIndex(), 2);
}

}  // namespace
}  // namespace game
