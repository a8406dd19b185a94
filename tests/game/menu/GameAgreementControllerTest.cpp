/*
 * Checks the privacy question of the start scene: when it is asked, when its button works, what is
 * stored and which links are let through. The fixture registers a small hand-built start scene and
 * a nearly empty menu; Start loads the first, and BuildStart fills the pointers the tests press
 * and read. Loading the start scene again builds new objects, so the pointers belong to the one
 * built last, while the stored answer carries over.
 */
#include "game/menu/GameAgreementController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/menu/GameLinks.h"
#include "game/state/SceneList.h"
#include "game/state/SharedPref.h"

namespace game {
namespace {

class GameAgreementControllerTest : public testing_support::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Engine().RegisterScene(kStartScene.buildIndex, kStartScene.Name(),
                           [this](engine::Scene& scene) { BuildStart(scene); });
    Engine().RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(),
                           [](engine::Scene& scene) { scene.CreateObject("MenuManager"); });
  }

  // The start scene: both panels, the check box wired to the controller, the accept button.
  void BuildStart(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    privacyPanel = &scene.CreateObject("PrivacyPanel", &canvas);
    loadingPanel = &scene.CreateObject("LoadingScreenPanel", &canvas);
    toggle = &scene.CreateObject("PrivacyToggle", privacyPanel).AddComponent<engine::Toggle>();
    // Set silently because the controller the listener needs is created only further down.
    toggle->SetIsOnWithoutNotify(true);  // as authored: the first frame unticks it
    auto& accept = scene.CreateObject("PrivacyAcceptedBtn", privacyPanel);
    // Starts hidden, so the first test's check that it is active shows that the controller brought
    // it up.
    accept.SetActive(false);
    button = &accept.AddComponent<engine::Button>();
    controller = &canvas.AddComponent<GameAgreementController>();
    controller->PrivacyPanel = privacyPanel;
    controller->LoadingScreenPanel = loadingPanel;
    controller->PrivacyToggleButton = toggle;
    controller->PrivacyAcceptedBtn = accept;
    // The new value is dropped, so SetPrivacyAccepted takes no state from the event. The capture
    // is the fixture, and its controller pointer is read when the toggle changes.
    toggle->OnValueChanged().AddListener([this](bool) { controller->SetPrivacyAccepted(); });
  }

  void Start() {
    Engine().LoadScene(kStartScene.buildIndex);
    Engine().RunFrames(2, 0.02f);
    ASSERT_EQ(Engine().ActiveScene().BuildIndex(), kStartScene.buildIndex);
  }

  bool Accepted() const {
    return SharedPref::Instance().GetBool(SharedPref::Instance().PrefVar().IsPrivacyAccepted());
  }

  engine::SceneObject* privacyPanel = nullptr;
  engine::SceneObject* loadingPanel = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Button* button = nullptr;
  GameAgreementController* controller = nullptr;
};

TEST_F(GameAgreementControllerTest, AFirstStartAsksAndTheButtonWorksOnlyWhileTheBoxIsTicked) {
  Start();
  EXPECT_TRUE(privacyPanel->ActiveSelf());
  EXPECT_FALSE(loadingPanel->ActiveSelf());
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(button->Object().ActiveSelf());
  EXPECT_FALSE(button->Interactable());
  // A tap on the unusable button does nothing.
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  button->Press();
  EXPECT_EQ(clicks, 0);

  toggle->IsOn(true);
  EXPECT_TRUE(button->Interactable());
  toggle->IsOn(false);
  EXPECT_FALSE(button->Interactable());
  // Ticking alone stores nothing; the flag is written on the way through AgreePolicyBtn.
  EXPECT_FALSE(Accepted());
}

TEST_F(GameAgreementControllerTest, AcceptingIsStoredAndOpensTheMenuAndLaterStartsSkipThePanel) {
  Start();
  toggle->IsOn(true);
  // BuildStart gives the accept button no click listener, so the test connects it to the
  // controller here.
  button->OnClick().AddListener([this] { controller->AgreePolicyBtn(); });
  button->Press();
  EXPECT_TRUE(Accepted());
  EXPECT_FALSE(privacyPanel->ActiveSelf());
  EXPECT_TRUE(loadingPanel->ActiveSelf());
  // The panels are checked before this frame, because the menu scene replaces the one they belong
  // to.
  Engine().RunFrame(0.02f);
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kMenuScene.buildIndex);

  Start();
  EXPECT_FALSE(privacyPanel->ActiveSelf());
  EXPECT_TRUE(loadingPanel->ActiveSelf());
  Engine().RunFrames(5, 0.02f);
  // The start scene's own flow goes on from here.
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kStartScene.buildIndex);
}

TEST_F(GameAgreementControllerTest, OnlyAStoredOneCountsAsAccepted) {
  // The value 2 is neither missing nor zero, so this fails if any nonzero number is read as a yes.
  SharedPref::Instance().SetInt(SharedPref::Instance().PrefVar().IsPrivacyAccepted(), 2);
  Start();
  EXPECT_TRUE(privacyPanel->ActiveSelf());
  EXPECT_FALSE(loadingPanel->ActiveSelf());
}

TEST_F(GameAgreementControllerTest, ThePolicyAndThePromotionOpenTheirLinksAndNothingElseOpens) {
  Start();
  // The policy link control passes the policy's address from the game's links.
  controller->readit(GameLinks::Instance().PrivacyPolicy());
  controller->readit("file:///etc/passwd");
  controller->LoadingAd();
  // Comparing the whole list checks the order too, and that the refused file address left no entry
  // between the two.
  EXPECT_EQ(Opener().Opened(),
            (std::vector<std::string>{
                "https://quarrowen.example/privacy-policy.html",
                "https://play.google.com/store/apps/details?id=com.quarrowen.cargotruck"}));
  EXPECT_TRUE(engine::Console::Contains("refused"));
}

}  // namespace
}  // namespace game
