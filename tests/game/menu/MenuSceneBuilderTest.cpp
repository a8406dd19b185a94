// The built menu scene: every field of the menu wired, and the player's way through it by
// its buttons: name and avatar, a bus bought and chosen in the showroom, a level started.

#include "game/menu/MenuSceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuSceneFixture.h"
#include "engine/ui/Toggle.h"
#include "game/hud/MultiModeEvent.h"
#include "game/menu/CheckForUpdate.h"
#include "game/menu/GameLinks.h"
#include "game/menu/MenuToast.h"
#include "game/menu/RatingBar.h"
#include "game/menu/SavingNotice.h"
#include "game/state/ContentFile.h"
#include "game/state/SceneList.h"

namespace game {
namespace {

class MenuSceneBuilderTest : public testing_support::MenuSceneFixture {
 protected:
  static constexpr int kBuiltMenu = 3;

  void SetUp() override {
    MenuSceneFixture::SetUp();
    Engine().RegisterScene(kBuiltMenu, "Built Menu", [this](engine::Scene& scene) {
      built = MenuSceneBuilder::Build(scene);
    });
    Engine().LoadScene(kBuiltMenu);
    Engine().RunFrames(3, 0.02f);
    menu = built.menu;
  }
  engine::SceneObject& ObjectAt(const std::string& path) {
    engine::SceneObject* canvas = Engine().ActiveScene().Find("Menu Canvas");
    engine::SceneObject* object = canvas != nullptr ? canvas->FindChild(path) : nullptr;
    if (object == nullptr) throw std::runtime_error("no " + path);
    return *object;
  }
  engine::Button& ButtonAt(const std::string& path) {
    return Must(ObjectAt(path).GetComponent<engine::Button>());
  }
  void Press(const std::string& path) {
    ButtonAt(path).Press();
    Engine().RunFrames(2, 0.02f);
  }
  MenuScene built;
};

TEST_F(MenuSceneBuilderTest, EveryControlTheMenuUsesIsWired) {
  MenuManager& m = Menu();
  for (const auto* object :
       {&m.Main_Menu, &m.Level_Menu, &m.Bus_Menu, &m.settings_panel, &m.rating_panel, &m.More_Games,
        &m.share_Game, &m.shopPanel, &m.Exit_Menu, &m.pnl_Loading, &m.lock_img}) {
    EXPECT_TRUE(*object);
  }
  for (const auto* button :
       {&m.sound, &m.buy_btn, &m.ply_btn, &m.ok_btn, &m.nxt_btn, &m.buy_now_btn, &m.steer, &m.speed,
        &m.TiltButton, &m.SteerButton, &m.ArrowButton}) {
    EXPECT_TRUE(*button);
  }
  EXPECT_TRUE(m._gameBalanceView && m._loadingBar && m.img_msg && m._messageDialog &&
              m._vehicalDetailPanel && m._avatarPanel && m.Menu_Cam && m.btn_click && m.Game_sound);
  EXPECT_TRUE(m.no_cash && m.lim_speed && m.lim_steer && m.speed_dedution && m.steer_dedution);
  EXPECT_TRUE(m.buyConfirmation_ && m.buyConfirmationText_ && m.unlockText_ &&
              m.speedDeductionText_ && m.steerDeductionText_ && m.noCashText_);
  const VehicalDetailPanel& detail = Must(m._vehicalDetailPanel.Get());
  EXPECT_TRUE(detail.speedNumber_ && detail.brakeNumber_ && detail.controlNumber_);
  EXPECT_EQ(static_cast<int>(m.Bus.size()), BusCount() + 1);
  // A button for every level the game ships, no more and no fewer.
  const ContentFile levels =
      ContentFile::Load(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "levels" / "levels.json");
  EXPECT_EQ(Must(built.levels).images.size(), 30u);
  EXPECT_EQ(Must(built.levels).images.size(), levels.Json().at("Levels").size());
  EXPECT_EQ(Must(built.rating).stars.size(), 5u);
  // A first start: the balance, the main screen and the name panel.
  EXPECT_EQ(TextOf(m._gameBalanceView), "1000");
  EXPECT_TRUE(Shown(m.Main_Menu));
  EXPECT_FALSE(Shown(m.Bus_Menu));
  EXPECT_FALSE(Shown(m.pnl_Loading));
  EXPECT_TRUE(Shown(Must(built.avatars).AvatarPanel));
}

TEST_F(MenuSceneBuilderTest, APlayerNamesThemselfBuysABusAndStartsALevelByTheButtons) {
  AvatarSelection& avatars = Must(built.avatars);
  Press("Avatar Panel/Frame/Avatar2");
  Must(avatars._placeHolder.Get()).Content("Ana");
  Press("Avatar Panel/Frame/Continue");
  EXPECT_FALSE(Shown(avatars.AvatarPanel));
  EXPECT_EQ(Prefs().GetString(Keys().UserName()), "Ana");
  EXPECT_EQ(Prefs().GetInt(Keys().UserAvatarSelection()), 2);

  // The garage: browse to the second bus and buy it once its level is passed.
  Prefs().SetInt(Keys().Cash(), 100000);
  Prefs().SetBool(ItemKey(Keys().Level(), BusAt(2).UnLockedAtLevel()), true);
  Press("Main_Menu/Garage");
  EXPECT_TRUE(Shown(Menu().Bus_Menu));
  EXPECT_TRUE(Shown(Menu().ok_btn));
  // A speed step for the first bus, and its notice's OK.
  Press("Bus_Menu/Detail/Tune Speed");
  EXPECT_EQ(Prefs().GetInt("speed_upgrade1"), 1);
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 100000 - 500);
  EXPECT_TRUE(Shown(Menu().speed_dedution));
  Press("Bus_Menu/speed_dedution/Close");
  EXPECT_FALSE(Shown(Menu().speed_dedution));
  Press("Bus_Menu/Next Bus");
  EXPECT_EQ(Catalogue().CurrentVehicalIndex(), 2);
  EXPECT_TRUE(Shown(Menu().buy_btn));
  Press("Bus_Menu/buy_btn");
  Press("Buy Confirmation/Frame/buy_now_btn");
  EXPECT_TRUE(BusAt(2).IsPurchased());
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 100000 - 500 - BusAt(2).Price());
  Press("Bus_Menu/ok_btn");
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalSelected()), 2);
  EXPECT_TRUE(Shown(Menu().Main_Menu));

  // Levels: the completed one and the one after it are open, the rest locked.
  Press("Main_Menu/Level Mode");
  EXPECT_TRUE(Shown(Menu().Level_Menu));
  const int passed = BusAt(2).UnLockedAtLevel();
  EXPECT_TRUE(ButtonAt("Level_Menu/Level 1").Interactable());
  EXPECT_TRUE(ButtonAt("Level_Menu/Level " + std::to_string(passed + 1)).Interactable());
  EXPECT_FALSE(ButtonAt("Level_Menu/Level " + std::to_string(passed + 2)).Interactable());
  Press("Level_Menu/Level 1");
  EXPECT_EQ(Globals().LevelNo(), 1);
  EXPECT_TRUE(Shown(Menu().pnl_Loading));
  Engine().RunFor(6.0f, 0.05f);
  EXPECT_EQ(Engine().ActiveScene().Name(), kGameplayScene.name);
}

// The menu's smaller pieces, each placed and bound: the store button of the rating panel, the
// buy confirmation's way back to the bus panel, the shop's cash label, the title's fade-in,
// the modes tip and its close button, and the update notice with its buttons.
class MenuScenePiecesTest : public MenuSceneBuilderTest {};

TEST_F(MenuScenePiecesTest, EachPieceIsInTheBuiltMenuAndItsControlDoesItsOperation) {
  // The fade started with the menu: transparent at first, white a second later.
  const engine::SceneObject& underline = Must(Menu().Main_Menu->FindChild("Title Underline"));
  Engine().RunFor(1.1f, 0.02f);
  EXPECT_GT(Must(underline.GetComponent<engine::Image>()).Color().a, 0.95f);

  engine::SceneObject& tip = Must(Must(built.modesTip).MultiPanel.Get());
  EXPECT_TRUE(tip.ActiveSelf());
  Press("Main_Menu/Modes Tip/Close");
  EXPECT_FALSE(tip.ActiveSelf());

  Menu().RatingPanel(true);
  Press("rating_panel/Frame/Store Page");
  ASSERT_EQ(Opener().Opened().size(), 1u);
  EXPECT_EQ(Opener().Opened().back(), GameLinks::Instance().StorePage());

  engine::SceneObject& busPanel = Must(Menu().Bus_Menu.Get());
  engine::SceneObject& confirm = ObjectAt("Buy Confirmation");
  confirm.SetActive(true);
  busPanel.SetActive(false);
  Press("Buy Confirmation/Frame/Cancel");
  EXPECT_FALSE(confirm.ActiveSelf());
  EXPECT_TRUE(busPanel.ActiveSelf()) << "closing the confirmation goes back to the bus panel";

  Menu().Shop_Panel(true);
  Engine().RunFrame(0.02f);
  const engine::Text& cash =
      Must(ObjectAt("shopPanel/Frame/Cash/Cash Text").GetComponent<engine::Text>());
  EXPECT_EQ(cash.Content(), "$1000");
  Prefs().GameGlobalCash(250);
  Engine().RunFrame(0.02f);
  EXPECT_EQ(cash.Content(), "$1250");

  CheckForUpdate& update = Must(built.update);
  engine::SceneObject& notice = Must(update.VersionUpdatePanel.Get());
  EXPECT_FALSE(notice.ActiveSelf()) << "no answer from the version service, no notice";
  notice.SetActive(true);
  Press("VersionUpdatePanel/Frame/Later");
  EXPECT_FALSE(notice.ActiveSelf());
  notice.SetActive(true);
  Press("VersionUpdatePanel/Frame/Update");
  EXPECT_FALSE(notice.ActiveSelf());
  EXPECT_EQ(Opener().Opened().back(), GameLinks::Instance().StorePage());
}

// The player hears about a store that cannot be saved to where they look, the menu, in short;
// a store that saves shows nothing.
TEST_F(MenuScenePiecesTest, TheMenuSaysWhenProgressCannotBeSaved) {
  engine::SceneObject& line = Must(Must(built.savingNotice).notice.Get());
  EXPECT_FALSE(line.ActiveSelf()) << "the fixture's store saves";

  // A folder where the store's file should be: it cannot be opened.
  const std::filesystem::path broken = Store().FilePath().parent_path().parent_path() / "broken";
  std::filesystem::create_directories(broken / "preferences.sqlite" / "inside");
  const auto unsaved = engine::PreferenceStore::Open(broken);
  ASSERT_FALSE(unsaved->Saving());
  engine::PreferenceStore::SetCurrent(unsaved.get());
  Engine().LoadScene(kBuiltMenu);
  Engine().RunFrames(2, 0.02f);
  SavingNotice& notice = Must(built.savingNotice);
  EXPECT_TRUE(Must(notice.notice.Get()).ActiveInHierarchy());
  const std::string text = Must(notice.message.Get()).Content();
  EXPECT_EQ(text, "Progress can't be saved: " + unsaved->Reason());
  EXPECT_NE(text.find("cannot be opened"), std::string::npos) << text;
  EXPECT_EQ(text.find(broken.string()), std::string::npos) << "no path for the player";
  engine::PreferenceStore::SetCurrent(&Store());
}

// The settings panel's north-up box: unticked on a fresh store, stored when ticked, and
// showing what is stored each time the panel opens.
TEST_F(MenuScenePiecesTest, TheNorthUpBoxStoresTheMinimapChoice) {
  Menu().SettingPanel(true);
  Engine().RunFrame(0.02f);
  engine::Toggle& box =
      Must(ObjectAt("settings_panel/Frame/North Up Box").GetComponent<engine::Toggle>());
  EXPECT_FALSE(box.IsOn());
  box.IsOn(true);
  EXPECT_EQ(Store().GetInt(PrefKeys::MinimapNorthUp), 1);
  box.IsOn(false);
  EXPECT_EQ(Store().GetInt(PrefKeys::MinimapNorthUp), 0);

  Menu().SettingPanel(false);
  Prefs().SetBool(PrefKeys::MinimapNorthUp, true);
  Menu().SettingPanel(true);
  Engine().RunFrame(0.02f);
  EXPECT_TRUE(box.IsOn()) << "the panel shows the stored choice";
  EXPECT_TRUE(Prefs().GetBool(PrefKeys::MinimapNorthUp)) << "showing it stores nothing";
}

// Rating and sharing happen outside the game; the menu says what is going on.
TEST_F(MenuScenePiecesTest, RatingAndSharingAnswerOnScreen) {
  MenuToast& toast = Must(Engine().ActiveScene().FindObjectOfType<MenuToast>());
  Menu().RatingPanel(true);
  Press("rating_panel/Frame/Store Page");
  EXPECT_EQ(toast.Showing(), "Thanks! Opening the store page");
  Engine().RunFor(MenuToast::kSeconds + 0.1f, 0.02f);
  EXPECT_EQ(toast.Showing(), "");
  RatingBar& stars = Must(built.rating);
  stars.onStarCheck(2);  // three stars: nothing opens, nothing to say
  stars.OkFeedback();
  EXPECT_EQ(toast.Showing(), "");
  stars.onStarCheck(4);
  stars.OkFeedback();
  EXPECT_EQ(toast.Showing(), "Thanks! Opening the store page");
  EXPECT_EQ(Opener().Opened().back(), GameLinks::Instance().RatingPage());

  // A refused link is not announced as opening.
  EXPECT_FALSE(MenuToast::Open("file:///etc/passwd", MenuToast::kOpeningStore));
  EXPECT_EQ(toast.Showing(), "That page could not be opened");

  Menu().RatingPanel(false);
  Menu().SharePanel(true);
  Press("share_Game/Frame/Share");
  EXPECT_EQ(toast.Showing(), "Link copied to the clipboard");
  Sheet().Outcome(engine::ShareOutcome::Failed);
  Press("share_Game/Frame/Share");
  EXPECT_EQ(toast.Showing(), "Share this link: " + GameLinks::Instance().StorePage());
  // A system sheet speaks for itself: the toast is left as it was.
  Engine().RunFor(MenuToast::kSeconds + 0.1f, 0.02f);
  Sheet().Outcome(engine::ShareOutcome::SheetShown);
  Press("share_Game/Frame/Share");
  EXPECT_EQ(toast.Showing(), "");
  EXPECT_EQ(Sheet().Shown().size(), 3u);
}

}  // namespace
}  // namespace game
