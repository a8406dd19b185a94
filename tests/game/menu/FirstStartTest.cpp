// The game's own start scene and menu scene together: advertising started before the menu
// opens on a first start, the shop's ad paid only once an ad has been seen, and the menu's
// update notice driven by the version service the start scene asks (down, slow, newer,
// garbage).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "MenuFixture.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/ads/SecondaryAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/hud/MessageDialogPanel.h"
#include "game/menu/CheckForUpdate.h"
#include "game/menu/GameAgreementController.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/StartSceneBuilder.h"
#include "game/menu/VersionManager.h"
#include "game/state/SceneList.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"
#include "support/LoopbackHttpServer.h"

namespace game {
namespace {

using ::testing_support::LoopbackHttpServer;

// Presses in a frame's update, where a real tap reaches a control: what the press asks for
// (a scene load) happens at the end of that same frame.
class Finger : public engine::Component {
 public:
  std::function<void()> tap;
  // The tap is taken out before it runs, so it fires once and an empty one costs nothing.
  void OnUpdate() override {
    if (std::function<void()> now = std::exchange(tap, nullptr)) now();
  }
};

template <typename T>
T& Must(T* thing) {
  // Throwing ends the test with a readable message where a null dereference would end the whole
  // run.
  if (thing == nullptr) throw std::runtime_error("missing in the built scenes");
  return *thing;
}

class FirstStartTest : public testing_support::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Called without options, the copy takes a directory's files but not its subdirectories, and
    // it throws if a file is already there. Each SetUp therefore needs a content directory without
    // these two parts.
    for (const char* part : {"buses", "ads"}) {
      std::filesystem::copy(std::filesystem::path(QUARROWEN_CONTENT_DIR) / part,
                            ContentDirectory() / part);
    }
    SharedVehicalInfo::Instance();
    AdsSettings::Instance();
    ReloadSharedAssets();
    // The networks keep static state, so they are reset here and again in TearDown; otherwise
    // advertising started by one test or case would reach the next.
    engine::PrimaryAdNetwork::Reset();
    engine::SecondaryAdNetwork::Reset();
    Engine().RegisterScene(kStartScene.buildIndex, kStartScene.Name(),
                           [this](engine::Scene& scene) {
                             start_ = StartSceneBuilder::Build(scene);
                             // The address can be replaced only after Build, because the start
                             // scene holds the version check. An empty service_ leaves the address
                             // as it is.
                             if (!service_.empty()) {
                               VersionManager::Instance().serviceAddress = service_;
                             }
                           });
    Engine().RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(), [this](engine::Scene& scene) {
      AdsController* ads = AdsController::Instance();
      // Read before the menu is built, since afterwards it would no longer show which of the two
      // came first.
      startedBeforeMenu_ = ads != nullptr && ads->IsStarted();
      menu_ = MenuSceneBuilder::Build(scene);
    });
  }
  void TearDown() override {
    // The ads controller outlives the start scene, and an ad may still be showing, so both are
    // destroyed by hand. The frame that follows runs while the engine is still there, and the base
    // TearDown comes last.
    if (AdsController* ads = AdsController::Instance()) ads->Object().Destroy();
    if (engine::HouseAdView* ad = engine::HouseAdView::Showing()) ad->Object().Destroy();
    Engine().RunFrame(0.02f);
    engine::PrimaryAdNetwork::Reset();
    engine::SecondaryAdNetwork::Reset();
    MenuFixture::TearDown();
  }

  bool InMenu() {
    // The scene index alone is not enough: menu_ must also have been filled by the builder.
    return Engine().ActiveScene().BuildIndex() == kMenuScene.buildIndex && menu_.menu != nullptr;
  }
  engine::Button& ButtonAt(const std::string& path) {
    engine::SceneObject* canvas = Engine().ActiveScene().Find("Menu Canvas");
    engine::SceneObject* object = canvas != nullptr ? canvas->FindChild(path) : nullptr;
    engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) throw std::runtime_error("no button " + path);
    return *button;
  }
  int Cash() const {
    return SharedPref::Instance().GetInt(SharedPref::Instance().PrefVar().Cash());
  }
  bool CloseShowingAd() {
    // An ad's close button can be absent or locked at first, so this tries for up to 600 frames,
    // 12 s of game time. False means that no ad was showing or that it never became closable.
    for (int frame = 0; frame < 600; ++frame) {
      engine::HouseAdView* ad = engine::HouseAdView::Showing();
      if (ad == nullptr) return false;
      if (engine::Button* close = ad->CloseButton(); close != nullptr && close->Interactable()) {
        close->Press();
        // Gives the closing, and the payment that depends on it, frames in which to happen before
        // the caller checks the cash.
        Engine().RunFrames(2, 0.02f);
        return true;
      }
      Engine().RunFrame(0.02f);
    }
    return false;
  }
  // A later start (the policy accepted before), straight on to the menu.
  void StartAgainst(const LoopbackHttpServer& server) {
    // Must be set before the load, because the scene's build callback reads it. The accepted
    // policy then lets the start scene go on without a press.
    service_ = server.BaseUrl();
    SharedPref::Instance().SetBool(SharedPref::Instance().PrefVar().IsPrivacyAccepted(), true);
    Engine().LoadScene(kStartScene.buildIndex);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 0.001f));
    // The update check's delay is measured from this moment.
    menuOpenedAt_ = Engine().GetTime().Now();
  }
  bool NoticeShown() {
    const engine::SceneObject* panel =
        menu_.update != nullptr ? menu_.update->VersionUpdatePanel.Get() : nullptr;
    // A missing panel must not pass for a hidden one, as most cases expect the notice to be
    // hidden.
    if (panel == nullptr) throw std::runtime_error("the menu has no update notice");
    return panel->ActiveSelf();
  }
  void RunToGameTime(float seconds) {
    while (Engine().GetTime().Now() < seconds) Engine().RunFrame(0.02f);
  }

  StartSceneBuilder::StartScene start_;
  MenuScene menu_;
  bool startedBeforeMenu_ = false;
  std::string service_;
  float menuOpenedAt_ = 0.0f;
};

TEST_F(FirstStartTest,
       AcceptingThePolicyOpensAMenuWithAdvertisingStartedAndTheShopPaysOnlyForASeenAd) {
  Engine().LoadScene(kStartScene.buildIndex);
  Engine().RunFrames(3, 0.02f);
  ASSERT_NE(start_.agreement, nullptr);
  // The policy has to be ticked before the accept button is pressed.
  Must(start_.agreement->PrivacyToggleButton.Get()).IsOn(true);
  // Held as a reference that can go empty, because the button belongs to the start scene and the
  // press replaces that scene.
  engine::Ref<engine::Button> accept(
      Must(Must(start_.agreement->PrivacyAcceptedBtn.Get()).GetComponent<engine::Button>()));
  Engine().ActiveScene().CreateObject("Finger").AddComponent<Finger>().tap = [accept] {
    if (engine::Button* live = accept.Get()) live->Press();
  };
  Engine().RunFrame(0.02f);
  ASSERT_EQ(Engine().ActiveScene().BuildIndex(), kMenuScene.buildIndex)
      << "accepting opens the menu in the same frame";
  Engine().RunFrames(2, 0.02f);
  ASSERT_TRUE(InMenu());
  EXPECT_TRUE(startedBeforeMenu_) << "advertising is started before the menu is built";

  // The loading interstitial asked for at the start: no ad yet, nothing paid.
  menu_.menu->Shop_Panel(true);
  // The press only asks for an ad. Cash stays at 1000 through the wait and while the ad is up, and
  // the 100 arrives once it has been closed.
  ButtonAt("shopPanel/Frame/Content/Interstitial Cash").Press();
  EXPECT_EQ(Cash(), 1000);
  Engine().RunFor(1.2f, 0.02f);
  ASSERT_NE(engine::HouseAdView::Showing(), nullptr) << "the pressed button shows an ad";
  EXPECT_EQ(Cash(), 1000) << "nothing is paid while the ad is on the screen";
  ASSERT_TRUE(CloseShowingAd());
  EXPECT_EQ(Cash(), 1100);
  EXPECT_EQ(Must(menu_.menu->_messageDialog.Get())._messgeTextView->Content(),
            "You Recived 100 $ Cash");
}

TEST_F(FirstStartTest, TheMenusUpdateNoticeFollowsTheVersionService) {
  struct Case {
    const char* what;
    bool up;
    // The status, the body, and whether the server takes the request but stays silent.
    LoopbackHttpServer::Reply reply;
    bool shown;
  };
  // Only a readable, newer version shows the notice. The garbage case answers with status 200, so
  // it tests the parsing and not the handling of a failed request.
  const Case cases[] = {
      {"down", false, {}, false},
      {"slow: answers long after the check", true, {200, "1.3", true}, false},
      {"a newer version", true, {200, "1.3", false}, true},
      {"garbage", true, {200, "<html>Service unavailable</html>", false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new fixture state. The first TearDown here answers GoogleTest's own
    // SetUp, and GoogleTest's final TearDown answers the last SetUp here, so the calls stay
    // paired.
    TearDown();
    SetUp();
    LoopbackHttpServer server(c.up);
    server.SetReply(c.reply);
    StartAgainst(server);
    ASSERT_TRUE(VersionManager::HasInstance()) << "the start scene holds the version check";
    VersionManager& versions = VersionManager::Instance();
    // The answer (or the failure) is in before the check, and play went on meanwhile.
    const auto settled = [&] {
      // Each case ends the wait in its own way: a fetched version, a parsing failure or a logged
      // error. A silent server gives none of these, so there the arrival of the request has to do.
      return versions.onlineVersionFetched || versions.parsingFailed || ErrorLines() > 0 ||
             (!server.Targets().empty() && c.reply.silent);
    };
    ASSERT_TRUE(RunUntil(settled, 0.001f));
    // A server that is up gets exactly one request, so the check does not ask again.
    EXPECT_EQ(server.Targets().size(), c.up ? 1u : 0u);
    // Looking 0.1 s before and 0.1 s after the delay pins the notice to the check itself; an
    // answer that is already in must not show it early.
    RunToGameTime(menuOpenedAt_ + CheckForUpdate::kCheckDelay - 0.1f);
    EXPECT_FALSE(NoticeShown());
    RunToGameTime(menuOpenedAt_ + CheckForUpdate::kCheckDelay + 0.1f);
    EXPECT_EQ(NoticeShown(), c.shown);
    if (c.reply.silent) {
      // The unanswered request must neither block the frames nor be taken for a result: the
      // routine is still running after the check has passed.
      EXPECT_TRUE(versions.fetchRoutine.IsRunning()) << "still waiting, frames going on";
      EXPECT_FALSE(versions.onlineVersionFetched);
    }
    // The menu still answers its buttons.
    ButtonAt("Main_Menu/Settings").Press();
    Engine().RunFrame(0.02f);
    EXPECT_TRUE(Must(menu_.menu->settings_panel.Get()).ActiveSelf());
  }
}

}  // namespace
}  // namespace game
