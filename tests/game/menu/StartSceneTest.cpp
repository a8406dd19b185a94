// The start scene as the game builds it: the policy asked for on a fresh store and, once
// accepted through its own controls, the main menu; later starts go straight on.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsController.h"
#include "game/menu/GameAgreementController.h"
#include "game/menu/GameLinks.h"
#include "game/menu/MenuToast.h"
#include "game/menu/StartSceneBuilder.h"
#include "game/state/SceneList.h"
#include "game/state/SharedPref.h"

namespace game {
namespace {

// The engine runs one of the two registered builders when a test loads that scene's index, so
// nothing exists until LoadScene is called.
class StartSceneTest : public testing_support::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Engine().RegisterScene(
        kStartScene.buildIndex, kStartScene.Name(),
        [this](engine::Scene& scene) { start_ = StartSceneBuilder::Build(scene); });
    Engine().RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(),
                           [](engine::Scene& scene) { scene.CreateObject("Menu"); });
  }
  void TearDown() override {
    // The facade outlives scene loads; the next test makes its own.
    if (AdsController* ads = AdsController::Instance()) ads->Object().Destroy();
    // This frame runs between the Destroy call and the base teardown, while there is still an
    // engine to carry the removal out.
    Engine().RunFrame(0.02f);
    MenuFixture::TearDown();
  }
  bool InMenu() { return Engine().ActiveScene().Find("Menu") != nullptr; }

  // Filled by the registered builder during the load and empty before it, which is why the tests
  // check agreement for null first.
  StartSceneBuilder::StartScene start_;
};

TEST_F(StartSceneTest, AFreshStartAsksForThePolicyAndAcceptingOpensTheMenu) {
  Engine().LoadScene(kStartScene.buildIndex);
  // The same ten frames take an accepted player to the menu in the next test, so InMenu() being
  // false after them means the scene is really waiting.
  Engine().RunFrames(10, 0.02f);
  ASSERT_NE(start_.agreement, nullptr);
  GameAgreementController& agreement = *start_.agreement;
  engine::SceneObject* panel = agreement.PrivacyPanel.Get();
  engine::SceneObject* loading = agreement.LoadingScreenPanel.Get();
  engine::SceneObject* acceptObject = agreement.PrivacyAcceptedBtn.Get();
  engine::Toggle* box = agreement.PrivacyToggleButton.Get();
  ASSERT_TRUE(panel != nullptr && loading != nullptr && acceptObject != nullptr && box != nullptr)
      << "wired";
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(InMenu()) << "nothing goes on before the policy is accepted";
  engine::Button* accept = acceptObject->GetComponent<engine::Button>();
  ASSERT_NE(accept, nullptr);
  EXPECT_FALSE(accept->Interactable());

  // No frame runs between the tick and the check, so the toggle has to update the button at once,
  // within the setter.
  box->IsOn(true);
  EXPECT_TRUE(accept->Interactable()) << "the box ticked, the button works";
  accept->Press();
  // Once the menu has loaded, the pointers taken above belong to the scene that was left. The
  // remaining checks read only the active scene and the singletons.
  Engine().RunFrames(3, 0.02f);
  EXPECT_TRUE(InMenu());
  EXPECT_TRUE(SharedPref::Instance().GetBool(SharedPref::Instance().PrefVar().IsPrivacyAccepted()));
  EXPECT_NE(AdsController::Instance(), nullptr) << "advertising started and kept";
}

TEST_F(StartSceneTest, LaterStartsShowTheLoadingScreenAndGoOnToTheMenu) {
  // Must be stored before the load, because the start scene chooses between the panel and the
  // loading screen as it comes up.
  SharedPref::Instance().SetBool(SharedPref::Instance().PrefVar().IsPrivacyAccepted(), true);
  Engine().LoadScene(kStartScene.buildIndex);
  Engine().RunFrames(10, 0.02f);
  EXPECT_TRUE(InMenu()) << "the loading screen started advertising and hopped to the menu";
}

// Reading the policy opens the browser outside the game; the panel says so meanwhile.
TEST_F(StartSceneTest, ReadingThePolicySaysTheBrowserIsOpening) {
  // Index 0 has to be the start scene's own, as only its builder fills start_.
  Engine().LoadScene(0);
  Engine().RunFrames(2, 0.02f);
  MenuToast* shown = Engine().ActiveScene().FindObjectOfType<MenuToast>();
  ASSERT_NE(shown, nullptr);
  MenuToast& toast = *shown;
  EXPECT_EQ(toast.Showing(), "");
  ASSERT_NE(start_.agreement, nullptr);
  engine::SceneObject* read = start_.agreement->PrivacyPanel->FindChild("Card/Read Policy");
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetComponent<engine::Button>(), nullptr);
  read->GetComponent<engine::Button>()->Press();
  // Comparing the whole list also catches a second opening from one press.
  EXPECT_EQ(Opener().Opened(), std::vector<std::string>{GameLinks::Instance().PrivacyPolicy()});
  EXPECT_EQ(toast.Showing(), "Opening the privacy policy in your browser");
  // The two runs stop 0.2 s before and 0.2 s after kSeconds, a margin of ten frames each way, so
  // frame rounding cannot tip either check.
  Engine().RunFor(MenuToast::kSeconds - 0.2f, 0.02f);
  EXPECT_NE(toast.Showing(), "") << "long enough to read";
  Engine().RunFor(0.4f, 0.02f);
  EXPECT_EQ(toast.Showing(), "") << "and then gone";
}

}  // namespace
}  // namespace game
