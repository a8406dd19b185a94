// The small scene changers: the start scene's hop to the menu with advertising started, the
// offline hop, the held-back menu load, the delayed loads and the scene set-up.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "MenuSceneFixture.h"
#include "game/menu/LoadInterstitial.h"
#include "game/menu/MainController.h"
#include "game/menu/MainLoading.h"
#include "game/menu/nextlevelnew.h"

namespace game {
namespace {

// Each test drops one scene changer into whatever scene is active and then steps the engine by
// hand, so a time in a test is simulated time and not clock time.
class MenuSceneChangesTest : public testing_support::MenuSceneFixture {
 protected:
  void TearDown() override {
    // The reachability is set through a static call, so a value left standing would carry over
    // into the next test.
    engine::Application::InternetReachability(std::nullopt);
    MenuSceneFixture::TearDown();
  }
  template <typename T>
  T& InStartScene() {
    // The scene is looked up at each call, so after a load the new component lands in the scene
    // just opened.
    return Engine().ActiveScene().CreateObject("Start").AddComponent<T>();
  }
};

TEST_F(MenuSceneChangesTest, TheStartSceneStartsAdvertisingAndOpensTheMenuAtOnce) {
  InStartScene<LoadInterstitial>();
  Engine().RunFrame(0.02f);
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kMenu);
  // The menu is already active here, so this also relies on the advertising object outliving the
  // scene change.
  ASSERT_NE(Must(ads).Driver(), nullptr) << "the facade was started";
}

TEST_F(MenuSceneChangesTest, OfflineTheMenuComesAtOnceAndOnlineItWaitsForTheAdvertising) {
  engine::Application::InternetReachability(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  InStartScene<MainLoading>();
  // Two frames are one more than the offline case below needs, so staying put here means waiting
  // and not merely a late load.
  Engine().RunFrames(2, 0.02f);
  EXPECT_NE(Engine().ActiveScene().BuildIndex(), kMenu);
  engine::Application::InternetReachability(engine::NetworkReachability::NotReachable);
  InStartScene<MainLoading>();
  Engine().RunFrame(0.02f);
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kMenu);
}

TEST_F(MenuSceneChangesTest, ThePreparedMenuWaitsUntilItIsLetIn) {
  auto& start = InStartScene<LoadInterstitial>();
  start.Enabled(false);  // its first frame would hop at once
  engine::RoutineHandle prepare = start.StartRoutine(start.LoadGamePlayScene());
  Engine().RunFrames(10, 0.02f);
  // The routine has finished while the old scene is still active: preparing the menu and entering
  // it are separate steps, and only the call below takes the second.
  EXPECT_TRUE(prepare.HasEnded());
  EXPECT_NE(Engine().ActiveScene().BuildIndex(), kMenu);
  start.LoadSceneAfterLoad();
  Engine().RunFrame(0.02f);
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kMenu);
}

TEST_F(MenuSceneChangesTest, TheMenusDirectGameplayLoadWaitsTenSeconds) {
  OpenMenu();
  Menu().StartRoutine(Menu().LoadLevelWithoutAd());
  // The two runs bracket the delay: at 9.9 s the menu is still active, and at about 10.1 s
  // gameplay is.
  Engine().RunFor(9.9f, 0.05f);
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kMenu);
  Engine().RunFor(0.2f, 0.05f);
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kGamePlay);
}

TEST_F(MenuSceneChangesTest, NextLevelLoadsTheSceneNamedMainAfterEightSeconds) {
  // An empty builder is enough, as the test looks only at the active scene's name.
  Engine().RegisterScene(3, "main", [](engine::Scene&) {});
  InStartScene<nextlevelnew>();
  Engine().RunFor(7.9f, 0.05f);
  EXPECT_NE(Engine().ActiveScene().Name(), "main");
  Engine().RunFor(0.2f, 0.05f);
  EXPECT_EQ(Engine().ActiveScene().Name(), "main");
}

TEST_F(MenuSceneChangesTest, TheSceneSetUpKeepsOneEffectAndSwitchesTheSky) {
  engine::Scene& scene = Engine().ActiveScene();
  auto& setUp = scene.CreateObject("SetUp");
  MainController& controller = setUp.AddComponent<MainController>();
  std::vector<engine::SceneObject*> effects;
  for (int i = 0; i < 3; ++i) {
    effects.push_back(&scene.CreateObject("Effect"));
    // The list is filled before the first frame, because the controller makes its choice there.
    controller.effects.push_back(effects.back());
  }
  engine::Camera& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  controller.sbox_day.zenith = {0.1f, 0.2f, 0.9f, 1.0f};
  controller.sbox_Night.zenith = {0.0f, 0.0f, 0.1f, 1.0f};
  Engine().RunFrame(0.02f);
  EXPECT_FALSE(effects[0]->ActiveSelf());
  EXPECT_TRUE(effects[1]->ActiveSelf());
  EXPECT_FALSE(effects[2]->ActiveSelf());
  // The first argument picks the sky: 2 brings the night, 5 leaves the night in place and 1 brings
  // the day back.
  controller.My_Settings(2, 0);
  EXPECT_EQ(camera.Sky().zenith, controller.sbox_Night.zenith);
  controller.My_Settings(5, 0);
  EXPECT_EQ(camera.Sky().zenith, controller.sbox_Night.zenith);
  controller.My_Settings(1, 0);
  EXPECT_EQ(camera.Sky().zenith, controller.sbox_day.zenith);
}

}  // namespace
}  // namespace game
