// Level locks opened from the stored completion flags, the free-mode and level-mode buttons
// with the run's one first interstitial, and a level started through the loading screen.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "game/menu/LevelManager.h"
#include "game/menu/LevelSelectionUI.h"
#include "game/state/SceneList.h"

namespace game {
namespace {

std::string Numbered(const char* prefix, int n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

// Opens the menu for each test and builds level screens in its scene. The button pointers belong
// to that scene, so they must be cleared before buttons of a newly opened one are added.
class LevelSelectionTest : public testing_support::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    OpenMenu();
  }
  // A level screen of 30 buttons, each covered by its lock; level 1 authored open.
  LevelManager& MakeLevelScreen() {
    engine::Scene& scene = Engine().ActiveScene();
    auto& screen = scene.CreateObject("LevelScreen");
    LevelManager& levels = screen.AddComponent<LevelManager>();
    for (int n = 1; n <= 30; ++n) {
      auto& buttonObject = scene.CreateObject(Numbered("Level", n), &screen);
      buttons.push_back(&buttonObject.AddComponent<engine::Button>());
      buttons.back()->Interactable(n == 1);
      auto& lock = scene.CreateObject("Lock", &buttonObject);
      lock.SetActive(n != 1);
      // Locks are added in level order, so images[0] covers level 1 and images[29] covers level
      // 30.
      levels.images.push_back(&lock.AddComponent<engine::Image>());
    }
    return levels;
  }
  std::set<int> OpenLevels() const {
    std::set<int> open;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // The lock is the button's only child. A level counts as open only when the button is usable
      // and the lock is hidden, so a half-opened level is left out.
      const bool locked = buttons[i]->Object().Child(0).ActiveSelf();
      if (buttons[i]->Interactable() && !locked) open.insert(static_cast<int>(i) + 1);
    }
    return open;
  }
  std::vector<engine::Button*> buttons;
};

TEST_F(LevelSelectionTest, CompletedLevelsAndTheOneAfterTheHighestAreOpen) {
  struct Case {
    const char* name;
    std::set<int> completed;
    std::set<int> open;
  };
  std::set<int> all;
  for (int n = 1; n <= 30; ++n) all.insert(n);
  // The grid opens each completed level and the one after the highest: with only 3 completed, 4
  // opens, 2 stays locked and 1 is open as authored. After 30 there is no further level to open.
  const Case cases[] = {
      {"none", {}, {1}},
      {"one to four", {1, 2, 3, 4}, {1, 2, 3, 4, 5}},
      {"only three (a restored store)", {3}, {1, 3, 4}},
      {"all thirty", all, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes false as well as true, so no flag survives from the case before.
    for (int n = 1; n <= 30; ++n)
      Prefs().SetBool(ItemKey(Keys().Level(), n), c.completed.contains(n));
    OpenMenu();
    buttons.clear();
    MakeLevelScreen();
    // The component was added before its lock list was filled, so frames must run before the
    // result is read.
    Engine().RunFrames(3, 0.02f);
    EXPECT_EQ(OpenLevels(), c.open);
  }
}

TEST_F(LevelSelectionTest, ReInitOpensLevelsCompletedSinceAndLocksNothingAgain) {
  LevelManager& levels = MakeLevelScreen();
  Engine().RunFrames(3, 0.02f);
  Prefs().SetBool(ItemKey(Keys().Level(), 1), true);
  levels.ReInitLevels();
  Engine().RunFrames(2, 0.02f);
  EXPECT_EQ(OpenLevels(), (std::set<int>{1, 2}));
  // Taking the flag back must not close level 2: ReInitLevels only opens.
  Prefs().SetBool(ItemKey(Keys().Level(), 1), false);
  levels.ReInitLevels();
  Engine().RunFrames(2, 0.02f);
  EXPECT_EQ(OpenLevels(), (std::set<int>{1, 2}));
}

TEST_F(LevelSelectionTest, TheModeButtonsHandTheModeOnAndShowOneInterstitialARun) {
  ASSERT_FALSE(Must(ads).IsFirstTimeLoaded());
  Menu().GamePlayLevelMode();
  EXPECT_TRUE(Must(ads).IsFirstTimeLoaded());
  EXPECT_TRUE(Shown(Menu().Level_Menu));
  EXPECT_FALSE(Shown(Menu().Main_Menu));
  EXPECT_EQ(Globals().MenuCurrentScreenSelection(), MenuScreenSelectionMode::Level);
  // Seeded with level mode and level 4, so that free mode has something to replace; the smallest
  // int then stands for no level.
  Globals().GamePlayingMode(GameMode::LevelsMode);
  Globals().LevelNo(4);
  Menu().GamePlayFreeMode();
  EXPECT_EQ(Globals().GamePlayingMode(), GameMode::FreeMode);
  EXPECT_EQ(Globals().LevelNo(), std::numeric_limits<int>::min());
  EXPECT_EQ(Globals().MenuCurrentScreenSelection(), MenuScreenSelectionMode::Free);
  EXPECT_TRUE(Shown(Menu().Level_Menu)) << "free mode changes no panel";
}

TEST_F(LevelSelectionTest, ALevelLoadsBehindTheLoadingScreenAndIsLetInOnlyWhenTheBarIsFull) {
  Prefs().SetInt(Keys().VehicalSelected(), 2);
  Menu().play_level(5);
  EXPECT_EQ(Globals().GamePlayingMode(), GameMode::LevelsMode);
  EXPECT_EQ(Globals().LevelNo(), 5);
  EXPECT_EQ(Catalogue().SelectedIndexVehical(), 2) << "level mode drives the confirmed bus";
  EXPECT_TRUE(Shown(Menu().pnl_Loading));
  EXPECT_FALSE(Shown(Menu().Main_Menu));

  engine::Image& bar = Must(Menu()._loadingBar.Get());
  // One frame, 0.1 s and 1 s pass before the load starts; the bar then stands empty.
  Engine().RunFor(1.2f, 0.05f);
  ASSERT_NE(Menu().asyncOperation, nullptr);
  // Activation is held back, so a scene loaded early cannot appear before the bar is full.
  EXPECT_FALSE(Menu().asyncOperation->AllowSceneActivation());
  const double loadStart = Engine().GetTime().NowPrecise();
  EXPECT_LT(bar.FillAmount(), 0.1f);
  // It fills at 0.3 a second and the gameplay scene comes after about 3.3 s, never earlier.
  Engine().RunFor(1.5f, 0.05f);
  // 0.3 a second for 1.5 s gives 0.45; the margin takes in the frame steps.
  EXPECT_NEAR(bar.FillAmount(), 0.45f, 0.05f);
  // The limit of 10 s ends the loop if the scene never comes, and the name check below then fails.
  while (Engine().ActiveScene().BuildIndex() == kMenu &&
         Engine().GetTime().NowPrecise() < loadStart + 10.0) {
    Engine().RunFrame(0.05f);
  }
  EXPECT_EQ(Engine().ActiveScene().Name(), kGameplayScene.name);
  EXPECT_NEAR(Engine().GetTime().NowPrecise() - loadStart, 3.35, 0.15);
}

TEST_F(LevelSelectionTest, TheSimpleLevelScreenOpensUpToTheStoredIndex) {
  // The stored index counts from 0, so 1 opens levels 1 and 2.
  Prefs().SetInt(PrefKeys::LastUnlockedLevel, 1);
  engine::Scene& scene = Engine().ActiveScene();
  auto& screen = scene.CreateObject("Simple");
  // Kept inactive while it is filled, so that the component starts with its whole lock list when
  // the screen is switched on.
  screen.SetActive(false);
  LevelSelectionUI& ui = screen.AddComponent<LevelSelectionUI>();
  for (int n = 1; n <= 3; ++n) {
    auto& buttonObject = scene.CreateObject(Numbered("L", n), &screen);
    buttons.push_back(&buttonObject.AddComponent<engine::Button>());
    buttons.back()->Interactable(false);
    ui.levelsLockers.push_back(&scene.CreateObject("Lock", &buttonObject));
  }
  screen.SetActive(true);
  EXPECT_EQ(OpenLevels(), (std::set<int>{1, 2}));
  ui.LoadLevel(3);
  EXPECT_EQ(Prefs().GetInt(PrefKeys::SelectedLevel), 3);
}

}  // namespace
}  // namespace game
