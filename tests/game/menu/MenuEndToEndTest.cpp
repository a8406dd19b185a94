// The game from its first start, headless, played only through its own buttons: the start
// scene's policy, the menu's first-run defaults, level 1 started from the level grid and
// driven to its end by the autoplay driver, and back in the menu the bus panel, the unlocked
// level 2 and the stored progress. The buying cases run against stores left by earlier play.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "engine/ads/HouseAdView.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/ads/AdsController.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/StartSceneBuilder.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/ContentDirectory.h"
#include "game/state/SceneList.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"
#include "tests/support/RunUntil.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Taps in a frame's update, where the event system hands a real finger's tap to a control,
// so that what the tap starts runs in the same frame as in the game.
class Finger : public engine::Component {
 public:
  std::function<void()> tap;
  void OnUpdate() override {
    if (!tap) return;
    std::function<void()> now = std::move(tap);
    tap = nullptr;
    now();
  }
};

class MenuEndToEndTest : public testing_support::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The whole shipped content: the gameplay scene is built from all of it.
    const std::filesystem::path shipped(QUARROWEN_CONTENT_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      const std::filesystem::path target = ContentDirectory() / entry.path().filename();
      if (!std::filesystem::exists(target))
        std::filesystem::copy(entry.path(), target, std::filesystem::copy_options::recursive);
    }
    SharedVehicalInfo::Instance();
    ReloadSharedAssets();
    engine::Screen::SetSize(1920, 1080);
    engine::VehicleSettings::Reset();
    engine::AudioListener::Pause(false);
    physics_ = std::make_unique<engine::PhysicsWorld>(Engine());
    audio_ = std::make_unique<engine::AudioSystem>(Engine(), engine::AudioOutput::Silent);
    // The game's scene list, with the autoplay driver on the gameplay scene.
    Engine().RegisterScene(kStartScene.buildIndex, kStartScene.Name(),
                           [](engine::Scene& scene) { StartSceneBuilder::Build(scene); });
    Engine().RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(), [this](engine::Scene& scene) {
      menu_ = MenuSceneBuilder::Build(scene);
    });
    Engine().RegisterScene(kGameplayScene.buildIndex, kGameplayScene.Name(),
                           [this](engine::Scene& scene) {
                             GameplaySceneBuilder::Build(scene);
                             driver_ = &AutoplayDriver::Add(scene);
                           });
  }

  void TearDown() override {
    // The ad facade and any house ad outlive scene loads; the next test makes its own.
    if (AdsController* ads = AdsController::Instance()) ads->Object().Destroy();
    if (engine::HouseAdView* ad = engine::HouseAdView::Showing()) ad->Object().Destroy();
    Engine().RunFrame(kFrame);
    audio_.reset();
    physics_.reset();
    engine::AudioListener::Pause(false);
    engine::AudioListener::Volume(1.0f);
    engine::VehicleSettings::Reset();
    engine::Screen::Reset();
    MenuFixture::TearDown();
  }

  SharedPref& Prefs() const { return SharedPref::Instance(); }
  const SharedPref::SharedVariables& Keys() const { return Prefs().PrefVar(); }
  SharedVehicalInfo::Vehical& BusAt(int position) const {
    SharedVehicalInfo::Vehical* bus = SharedVehicalInfo::Instance().AtPosition(position);
    if (bus == nullptr) throw std::runtime_error("no bus at position " + std::to_string(position));
    return *bus;
  }
  std::string SceneName() { return Engine().ActiveScene().Name(); }

  // An object by its path from a root of the running scene, shown on the screen.
  engine::SceneObject* Showing(const std::string& path) {
    const auto slash = path.find('/');
    engine::SceneObject* root = Engine().ActiveScene().Find(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) return root;
    engine::SceneObject* object = root->FindChild(path.substr(slash + 1));
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
  }
  engine::Button* ButtonAt(const std::string& path) {
    engine::SceneObject* object = Showing(path);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  }
  bool Usable(const std::string& path) {
    engine::Button* button = ButtonAt(path);
    return button != nullptr && button->Interactable();
  }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* object = Showing(path);
    const engine::Text* text =
        object != nullptr ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text != nullptr ? text->Content() : "<not shown>";
  }
  // Runs `tap` in the next frame's update; a few frames follow.
  void TapInFrame(std::function<void()> tap) {
    engine::SceneObject* hand = Engine().ActiveScene().Find("Test Finger");
    if (hand == nullptr) hand = &Engine().ActiveScene().CreateObject("Test Finger");
    Finger* finger = hand->GetComponent<Finger>();
    if (finger == nullptr) finger = &hand->AddComponent<Finger>();
    finger->tap = std::move(tap);
    Engine().RunFrames(3, kFrame);
  }
  // A tap on a button that is on the screen and takes it.
  void Tap(const std::string& path) {
    engine::Button* button = ButtonAt(path);
    ASSERT_NE(button, nullptr) << path << " is not on the screen";
    ASSERT_TRUE(button->Interactable()) << path << " does not take a tap";
    TapInFrame([pressed = engine::Ref<engine::Button>(*button)] {
      if (engine::Button* live = pressed.Get()) live->Press();
    });
  }

  // Frames until `done`, closing house ads as a player does once their button wakes;
  // false when `seconds` of game time pass first.
  bool PlayUntil(const std::function<bool()>& done, float seconds) {
    const auto closingAds = [&] {
      if (done()) return true;
      if (engine::HouseAdView* ad = engine::HouseAdView::Showing()) {
        engine::Button* close = ad->CloseButton();
        if (close != nullptr && close->Interactable()) close->Press();
      }
      return false;
    };
    return test_support::RunUntil(Engine(), kFrame, closingAds, test_support::GameSeconds{seconds});
  }
  bool InMenu() { return SceneName() == kMenuScene.name && menu_.menu != nullptr; }

  // The start scene on a fresh store, and the policy accepted by its check box and button.
  void AcceptThePolicy() {
    Engine().LoadScene(kStartScene.buildIndex);
    Engine().RunFrames(3, kFrame);
    ASSERT_EQ(SceneName(), kStartScene.name);
    ASSERT_NE(Showing("Canvas/Privacy Panel"), nullptr) << "a first start asks for the policy";
    EXPECT_FALSE(Usable("Canvas/Privacy Panel/Card/Accept")) << "not before the box is ticked";
    engine::SceneObject* box = Showing("Canvas/Privacy Panel/Card/Accept Box");
    ASSERT_TRUE(box != nullptr && box->GetComponent<engine::Toggle>() != nullptr);
    TapInFrame([ticked = engine::Ref<engine::Toggle>(*box->GetComponent<engine::Toggle>())] {
      if (engine::Toggle* live = ticked.Get()) live->OnPointerClick({});
    });
    Tap("Canvas/Privacy Panel/Card/Accept");
    ASSERT_TRUE(PlayUntil([&] { return InMenu(); }, 2.0f)) << "accepting opens the menu";
    EXPECT_TRUE(Prefs().GetBool(Keys().IsPrivacyAccepted()));
  }

  // The first start's name and avatar panel, filled in.
  void IntroduceThePlayer() {
    ASSERT_NE(Showing("Menu Canvas/Avatar Panel"), nullptr) << "a new player is asked for a name";
    Tap("Menu Canvas/Avatar Panel/Frame/Avatar3");
    engine::SceneObject* field = Showing("Menu Canvas/Avatar Panel/Frame/Name Field");
    ASSERT_NE(field, nullptr);
    field->GetComponent<engine::InputField>()->Content("Rhian");
    Tap("Menu Canvas/Avatar Panel/Frame/Continue");
    EXPECT_EQ(Showing("Menu Canvas/Avatar Panel"), nullptr);
  }

  void ExpectLevelsOpen(int lastOpen) {
    for (int level = 1; level <= lastOpen + 1 && level <= 30; ++level) {
      EXPECT_EQ(Usable("Menu Canvas/Level_Menu/Level " + std::to_string(level)), level <= lastOpen)
          << "level " << level;
    }
  }

  MenuScene menu_;
  AutoplayDriver* driver_ = nullptr;

 private:
  engine::Input input_;  // the current input while the test runs
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::AudioSystem> audio_;
};

TEST_F(MenuEndToEndTest, AFirstStartPlaysLevelOneFromTheMenuAndComesBackWithLevelTwoOpen) {
  ASSERT_NO_FATAL_FAILURE(AcceptThePolicy());

  // The first-run defaults, on the screen and in the store.
  EXPECT_EQ(TextAt("Menu Canvas/Main_Menu/Balance"), "1000");
  EXPECT_EQ(Prefs().GameGlobalCash(), 1000);
  EXPECT_TRUE(Prefs().GetBool(ItemKey(Keys().VehicalPurchasedValue(), BusAt(1).VechicalId())));
  EXPECT_FALSE(Prefs().GetBool(ItemKey(Keys().VehicalLockedValue(), BusAt(1).VechicalId())));
  EXPECT_FALSE(Prefs().GetBool(ItemKey(Keys().VehicalPurchasedValue(), BusAt(2).VechicalId())));
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalSelected()), 1);
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalControlSelected()), 2) << "the steering wheel";
  for (int level = 1; level <= 30; ++level) {
    const std::string key = ItemKey(Keys().Level(), level);
    EXPECT_TRUE(Prefs().HasKey(key) && !Prefs().GetBool(key))
        << "level " << level << " stored as not completed";
  }
  ASSERT_NO_FATAL_FAILURE(IntroduceThePlayer());

  // The level grid: only level 1 open; its button starts the gameplay scene.
  Tap("Menu Canvas/Main_Menu/Level Mode");
  ExpectLevelsOpen(1);
  Tap("Menu Canvas/Level_Menu/Level 1");
  ASSERT_TRUE(PlayUntil([&] { return SceneName() == kGameplayScene.name; }, 15.0f))
      << "the gameplay scene did not load";
  ASSERT_NE(driver_, nullptr);

  // The driver plays the level to its end.
  const AutoplayDriver* driver = driver_;
  ASSERT_TRUE(PlayUntil([&] { return driver->Finished(); }, 300.0f)) << "level 1 took too long";
  ASSERT_TRUE(driver->Succeeded() && driver->LevelComplete());
  const std::string card = "Gameplay HUD/Level Complete Panel/Level Complete Panel Card";
  ASSERT_NE(Showing(card), nullptr);
  EXPECT_TRUE(Prefs().GetBool(ItemKey(Keys().Level(), 1)));
  const int cash = Prefs().GameGlobalCash();
  EXPECT_GT(cash, 1000) << "the level's reward is banked";

  // Its "next" button leads back to the menu, into the bus panel.
  Tap(card + "/Next Button");
  ASSERT_TRUE(PlayUntil([&] { return InMenu(); }, 15.0f)) << "the menu did not come back";
  Engine().RunFrames(3, kFrame);
  EXPECT_NE(Showing("Menu Canvas/Bus_Menu"), nullptr)
      << "a finished level returns to the bus selection";
  EXPECT_EQ(Showing("Menu Canvas/Main_Menu"), nullptr);
  EXPECT_TRUE(Usable("Menu Canvas/Bus_Menu/nxt_btn"));
  EXPECT_EQ(TextAt("Menu Canvas/Main_Menu/Balance"), "<not shown>");
  EXPECT_EQ(Prefs().GameGlobalCash(), cash);
  EXPECT_TRUE(Prefs().GetBool(ItemKey(Keys().Level(), 1)));
  EXPECT_FALSE(Prefs().GetBool(ItemKey(Keys().Level(), 2)));

  // The next bus costs more than a level's pay: the cash notice, nothing bought.
  ASSERT_LT(cash, BusAt(2).Price());
  Tap("Menu Canvas/Bus_Menu/Next Bus");
  Tap("Menu Canvas/Bus_Menu/buy_btn");
  Tap("Menu Canvas/Buy Confirmation/Frame/buy_now_btn");
  EXPECT_NE(Showing("Menu Canvas/img_msg"), nullptr)
      << "the player is told the cash does not cover it";
  EXPECT_EQ(Prefs().GameGlobalCash(), cash);
  EXPECT_FALSE(Prefs().GetBool(ItemKey(Keys().VehicalPurchasedValue(), BusAt(2).VechicalId())));
  EXPECT_FALSE(BusAt(2).IsPurchased());
  EXPECT_EQ(Showing("Menu Canvas/Buy Confirmation"), nullptr) << "the cash dialog replaced it";
  Tap("Menu Canvas/img_msg/Close");

  // Back out to the main screen: the grid now opens level 2 as well.
  Tap("Menu Canvas/Bus_Menu/Back");
  EXPECT_NE(Showing("Menu Canvas/Main_Menu"), nullptr);
  EXPECT_EQ(TextAt("Menu Canvas/Main_Menu/Balance"), std::to_string(cash));
  Tap("Menu Canvas/Main_Menu/Level Mode");
  ExpectLevelsOpen(2);
}

// Buying from the garage after earlier play: the cash must cover the price and the bus's
// level must have been passed, the cash test first.
TEST_F(MenuEndToEndTest, TheGarageSellsABusOnlyForEnoughCashAndItsLevelPassed) {
  struct Case {
    const char* what;
    int cashOverPrice;  // the stored cash less the bus's price
    bool levelPassed;
    bool bought;
    const char* told;  // the notice's path, when one shows
  };
  const Case cases[] = {
      {"exactly the price", 0, true, true, nullptr},
      {"one short", -1, true, false, "Menu Canvas/img_msg"},
      {"short and its level not passed", -1, false, false, "Menu Canvas/img_msg"},
      {"rich but its level not passed", 50000, false, false, "Menu Canvas/Message Dialog"},
  };
  ASSERT_NO_FATAL_FAILURE(AcceptThePolicy());
  ASSERT_NO_FATAL_FAILURE(IntroduceThePlayer());
  const int busId = BusAt(2).VechicalId();
  const int price = BusAt(2).Price();
  ASSERT_GT(price, 0);
  const int unlockLevel = BusAt(2).UnLockedAtLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int cash = price + c.cashOverPrice;
    // The store as an earlier run left it; the menu is opened again to read it.
    Prefs().SetInt(Keys().Cash(), cash);
    Prefs().SetBool(ItemKey(Keys().Level(), unlockLevel), c.levelPassed);
    Prefs().SetBool(ItemKey(Keys().VehicalPurchasedValue(), busId), false);
    Prefs().SetBool(ItemKey(Keys().VehicalLockedValue(), busId), true);
    Prefs().SetInt(Keys().VehicalSelected(), 1);
    Engine().LoadScene(kMenuScene.buildIndex);
    ASSERT_TRUE(PlayUntil([&] { return InMenu(); }, 1.0f));
    Engine().RunFrames(3, kFrame);

    Tap("Menu Canvas/Main_Menu/Garage");
    Tap("Menu Canvas/Bus_Menu/Next Bus");
    EXPECT_EQ(TextAt("Menu Canvas/Bus_Menu/Detail/Name"), BusAt(2).Name());
    EXPECT_FALSE(Usable("Menu Canvas/Bus_Menu/ok_btn")) << "a bus not owned cannot be chosen";
    Tap("Menu Canvas/Bus_Menu/buy_btn");
    Tap("Menu Canvas/Buy Confirmation/Frame/buy_now_btn");

    EXPECT_EQ(Prefs().GameGlobalCash(), c.bought ? cash - price : cash);
    EXPECT_EQ(Prefs().GetBool(ItemKey(Keys().VehicalPurchasedValue(), busId)), c.bought);
    EXPECT_EQ(Prefs().GetBool(ItemKey(Keys().VehicalLockedValue(), busId)), !c.bought);
    EXPECT_EQ(BusAt(2).IsPurchased(), c.bought);
    EXPECT_EQ(Usable("Menu Canvas/Bus_Menu/ok_btn"), c.bought)
        << "a bought bus can be chosen at once";
    EXPECT_EQ(Showing("Menu Canvas/img_msg") != nullptr,
              c.told != nullptr && std::string(c.told).ends_with("img_msg"));
    if (c.told != nullptr) {
      EXPECT_NE(Showing(c.told), nullptr) << "the player is told why";
      EXPECT_FALSE(Usable("Menu Canvas/Buy Confirmation/Frame/buy_now_btn"));
    }
    if (c.told != nullptr && std::string(c.told).ends_with("Message Dialog")) {
      EXPECT_EQ(TextAt("Menu Canvas/Message Dialog/Frame/Message"),
                "You have to pass level :" + std::to_string(unlockLevel) + " First !");
    }
    if (c.bought) {
      EXPECT_EQ(Showing("Menu Canvas/Buy Confirmation"), nullptr)
          << "a purchase closes the confirmation";
      Tap("Menu Canvas/Bus_Menu/ok_btn");
      EXPECT_EQ(Prefs().GetInt(Keys().VehicalSelected()), 2) << "the bought bus chosen";
      EXPECT_EQ(TextAt("Menu Canvas/Main_Menu/Balance"), std::to_string(cash - price));
    }
  }
}

}  // namespace
}  // namespace game
