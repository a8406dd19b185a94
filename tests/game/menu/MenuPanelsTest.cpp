// Panel switching, the back key and the sound setting.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuSceneFixture.h"

namespace game {
namespace {

// Calls MenuManager's operations directly and reads back what they leave behind: the shown panels,
// the current screen selection in the globals, and the stored preferences with the button images
// that mirror them. SetUp opens the menu, so a test starts on an open menu. ShownPanels turns the
// panel fields into one list of names, so a panel left open by mistake fails a comparison just as
// a missing one does.
class MenuPanelsTest : public testing_support::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    OpenMenu();
  }
  // The names of the shown panels.
  std::vector<std::string> ShownPanels() {
    // Names come out in the order of the array below, not the order of opening, so expected lists
    // must follow it: settings_panel stands before Exit_Menu.
    std::vector<std::string> shown;
    MenuManager& m = Menu();
    for (const auto* panel :
         {&m.Main_Menu, &m.Level_Menu, &m.Bus_Menu, &m.settings_panel, &m.rating_panel,
          &m.More_Games, &m.share_Game, &m.shopPanel, &m.Exit_Menu, &m.pnl_Loading}) {
      if (Shown(*panel)) shown.push_back((*panel)->Name());
    }
    return shown;
  }
};

TEST_F(MenuPanelsTest, EachPanelOpensAndClosesAsThePlayerExpects) {
  using Screen = MenuScreenSelectionMode;
  using Shown = std::vector<std::string>;
  struct Case {
    const char* name;
    // Takes the menu as its first argument, which lets a pointer to a member function taking a
    // bool be stored here as it is.
    std::function<void(MenuManager&, bool)> operation;
    Shown open;
    Screen openScreen;
    Shown closed;
  };
  const Shown mainOnly = {"Main_Menu"};
  const Case cases[] = {
      {"settings", &MenuManager::SettingPanel, {"settings_panel"}, Screen::Setting, mainOnly},
      {"rating", &MenuManager::RatingPanel, {"rating_panel"}, Screen::Rating, mainOnly},
      {"quit", &MenuManager::QuitPanel, {"Exit_Menu"}, Screen::Quit, mainOnly},
      // These open over the main screen.
      {"more games",
       &MenuManager::MoreGamePanel,
       {"Main_Menu", "More_Games"},
       Screen::More,
       mainOnly},
      {"share", &MenuManager::SharePanel, {"Main_Menu", "share_Game"}, Screen::Share, mainOnly},
      {"shop", &MenuManager::Shop_Panel, {"Main_Menu", "shopPanel"}, Screen::Shop, mainOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one menu, so each starts by returning to the main screen and closing the
    // shop. The assertion stops the test if that fails, since the later comparisons would mean
    // nothing.
    Menu().BackToMainScreen();
    Menu().Shop_Panel(false);
    ASSERT_EQ(ShownPanels(), mainOnly);
    c.operation(Menu(), true);
    EXPECT_EQ(ShownPanels(), c.open);
    EXPECT_EQ(Globals().MenuCurrentScreenSelection(), c.openScreen);
    c.operation(Menu(), false);
    EXPECT_EQ(ShownPanels(), c.closed);
    EXPECT_EQ(Globals().MenuCurrentScreenSelection(), Screen::Menu);
  }
}

TEST_F(MenuPanelsTest, TheShopsContentIsBackAtItsStartWhenTheShopOpensAgain) {
  Menu().Shop_Panel(true);
  shopContent->WorldPosition({100.0f, 250.0f, 0.0f});  // scrolled
  Menu().Shop_Panel(false);
  // Read while the shop is still closed: it is the closing that undoes the 250, not the next
  // opening.
  EXPECT_EQ(shopContent->WorldPosition().y, 10.0f);
  // Leaving the main screen hides none of the shop.
  Menu().Shop_Panel(true);
  Menu().all_false();
  EXPECT_TRUE(Shown(Menu().shopPanel));
}

TEST_F(MenuPanelsTest, OnePressOfTheBackKeyOpensTheQuitPanelAndTheNextClosesIt) {
  // Held for 20 frames, yet it must count as one press; reacting on every held frame would open
  // and close the panel in turn.
  PressBack(/*heldFrames=*/20);
  EXPECT_TRUE(Shown(Menu().Exit_Menu));
  EXPECT_EQ(Globals().MenuCurrentScreenSelection(), MenuScreenSelectionMode::Quit);
  EXPECT_TRUE(Shown(Menu().Main_Menu)) << "the back key hides no other panel";
  PressBack();
  EXPECT_FALSE(Shown(Menu().Exit_Menu));
  EXPECT_EQ(Globals().MenuCurrentScreenSelection(), MenuScreenSelectionMode::Menu);
  // From the settings the back key only adds the quit panel.
  Menu().SettingPanel(true);
  PressBack();
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"settings_panel", "Exit_Menu"}));
  Menu()._btnQuitCall();
  EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(MenuPanelsTest, TheSoundButtonSwitchesTheStoredSettingAndTheVolume) {
  Menu().Set_sound();
  EXPECT_FALSE(Prefs().GetBool(Keys().SoundSetting()));
  // Tells a stored false from a key that was never written.
  EXPECT_TRUE(Prefs().HasKey(Keys().SoundSetting()));
  EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
  EXPECT_EQ(ImageOf(Menu().sound), SpriteOff());
  Menu().Set_sound();
  EXPECT_TRUE(Prefs().GetBool(Keys().SoundSetting()));
  EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
  EXPECT_EQ(ImageOf(Menu().sound), SpriteOn());
}

TEST_F(MenuPanelsTest, EachControlSchemeButtonStoresItsNumberAndLightsOnlyItself) {
  Menu().ArrowButtonFunc();
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalControlSelected()), 0);
  EXPECT_EQ(ImageOf(Menu().ArrowButton), SpriteOn());
  EXPECT_EQ(ImageOf(Menu().SteerButton), SpriteOff());
  // A second scheme is chosen after the first because only then can it be seen that the earlier
  // button's light goes out.
  Menu().TiltButtonFunc();
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalControlSelected()), 1);
  EXPECT_EQ(ImageOf(Menu().TiltButton), SpriteOn());
  EXPECT_EQ(ImageOf(Menu().ArrowButton), SpriteOff());
}

}  // namespace
}  // namespace game
