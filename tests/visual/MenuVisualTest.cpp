// The main menu as the game builds it, drawn in a real window: the main screen, the first
// start's driver panel, the bus showroom with its detail card and the level grid. The
// pictures are kept as artefacts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameVisualFixture.h"
#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/BusModel.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menu/AvatarPortrait.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/SavingNotice.h"
#include "game/menu/VehicalDetailPanel.h"
#include "game/state/SceneList.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"

namespace {

using visual_testing::CountPixels;
using visual_testing::GameVisualTest;
using visual_testing::Must;
using visual_testing::Near;

class MenuVisualTest : public GameVisualTest {
 protected:
  void SetUp() override {
    GameVisualTest::SetUp();
    if (IsSkipped()) return;
    engine::Application::Version("1.2");
    game::SharedVehicalInfo::Instance();
    game::ReloadSharedAssets();
    engine_.RegisterScene(
        game::kMenuScene.buildIndex, game::kMenuScene.Name(),
        [this](engine::Scene& scene) { built = game::MenuSceneBuilder::Build(scene); });
  }
  void TearDown() override {
    engine::Application::Version("");
    GameVisualTest::TearDown();
  }

  game::SharedPref& Prefs() const { return game::SharedPref::Instance(); }
  // A player who has named themself already: the menu opens on its main screen.
  void Returning() {
    Prefs().SetBool(Prefs().PrefVar().LoggedIn(), true);
    Prefs().SetString(Prefs().PrefVar().UserName(), "Ana");
    Prefs().SetInt(Prefs().PrefVar().UserAvatarSelection(), 2);
  }
  void Open() {
    engine_.LoadScene(game::kMenuScene.buildIndex);
    engine_.RunFor(0.5f, kFrame);
    ASSERT_NE(built.menu, nullptr);
  }
  engine::Button& ButtonAt(const std::string& path) {
    engine::SceneObject* object = Must(engine_.ActiveScene().Find("Menu Canvas")).FindChild(path);
    return Must(Must(object).GetComponent<engine::Button>());
  }
  void Press(const std::string& path, float settle) {
    ButtonAt(path).Press();
    engine_.RunFor(settle, kFrame);
  }
  // The screen rectangle around a showroom bus's box (the bus model's size, scaled by its
  // transform); empty when any corner lies behind the camera.
  static engine::Rect DrawnExtent(const engine::Camera& camera, const engine::Transform& bus) {
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    const float x = engine::BusModel::kWidth * 0.5f;
    const float z = engine::BusModel::kLength * 0.5f;
    for (const float cx : {-x, x}) {
      for (const float cy : {0.0f, engine::BusModel::kHeight}) {
        for (const float cz : {-z, z}) {
          const engine::Vec3 screen = camera.WorldToScreenPoint(bus.TransformPoint({cx, cy, cz}));
          if (screen.z <= 0.0f) return {};
          low = glm::min(low, glm::vec2(screen));
          high = glm::max(high, glm::vec2(screen));
        }
      }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  static bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
  }
  static engine::Rect RectOf(const engine::SceneObject& object) {
    return Must(object.GetComponent<engine::UiRect>()).ScreenRect();
  }
  // Pixels of `image` in the middle half of `rect` that `match`, as a fraction.
  static float Share(const engine::PixelImage& image, engine::Rect rect,
                     const std::function<bool(glm::u8vec4)>& match) {
    const engine::Rect core{rect.x + rect.width * 0.25f, rect.y + rect.height * 0.25f,
                            rect.width * 0.5f, rect.height * 0.5f};
    return static_cast<float>(CountPixels(image, core, match)) /
           std::max(1.0f, core.width * core.height);
  }

  game::MenuScene built;
};

TEST_F(MenuVisualTest, TheMainScreenShowsTheModesTheSmallButtonsAndTheDriver) {
  Returning();
  Open();
  EXPECT_TRUE(Must(Must(built.menu).Main_Menu.Get()).ActiveInHierarchy());
  EXPECT_FALSE(Must(Must(built.avatars).AvatarPanel.Get()).ActiveInHierarchy());
  const engine::PixelImage screen = DrawAndKeep("main-menu.png");
  ASSERT_FALSE(screen.Empty());

  // The mode buttons in their blue, the cash shop's "+" in green.
  for (const char* mode : {"Main_Menu/Free Mode", "Main_Menu/Level Mode", "Main_Menu/Garage"}) {
    const engine::Rect r = RectOf(ButtonAt(mode).Object());
    EXPECT_TRUE(
        Near(screen.At(static_cast<int>(r.x + r.width * 0.06f), static_cast<int>(r.Center().y)),
             {0.20f, 0.46f, 0.84f}))
        << mode;
  }
  // Each round button's caption is drawn in white inside its disc, not spilling past it.
  for (const char* small : {"Settings", "Rate", "Share", "More", "Quit"}) {
    const engine::Rect r = RectOf(ButtonAt(std::string("Main_Menu/") + small).Object());
    const auto white = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(CountPixels(screen, r, white), 60) << small << "'s caption";
    const engine::Rect above{r.x, r.Max().y, r.width, 12.0f};
    const engine::Rect below{r.x, r.y - 12.0f, r.width, 12.0f};
    EXPECT_EQ(CountPixels(screen, above, white) + CountPixels(screen, below, white), 0)
        << small << "'s caption spills";
  }
  // The chosen driver's portrait: a face on a blue disc, not a plain tile.
  const engine::Rect avatar = RectOf(Must(Must(built.avatars).AvatarPic.Get()).Object());
  EXPECT_GT(Share(screen, avatar,
                  [](glm::u8vec4 p) {
                    return Near(p, {0.82f, 0.60f, 0.44f}, 30);
                  }),
            0.1f)
      << "no face in the avatar";
  EXPECT_GT(Share(screen, avatar, [](glm::u8vec4 p) { return p.r < 40 && p.g < 40 && p.b < 40; }),
            0.03f)
      << "no hair in the avatar";
}

TEST_F(MenuVisualTest, TheFirstStartAsksForTheDriverAmongFourDistinctFaces) {
  Open();
  engine::SceneObject& panel = Must(Must(built.avatars).AvatarPanel.Get());
  ASSERT_TRUE(panel.ActiveInHierarchy());
  const engine::PixelImage screen = DrawAndKeep("menu-first-start.png");
  ASSERT_FALSE(screen.Empty());
  // The four faces differ from one another where their skins are.
  glm::u8vec4 skins[game::AvatarPortrait::kCount];
  for (int k = 1; k <= game::AvatarPortrait::kCount; ++k) {
    const engine::Rect r =
        RectOf(ButtonAt("Avatar Panel/Frame/Avatar" + std::to_string(k)).Object());
    // Just below the eyes, on the cheek.
    skins[k - 1] = screen.At(static_cast<int>(r.Center().x - r.width * 0.14f),
                             static_cast<int>(r.y + r.height * 0.52f));
    EXPECT_GT(skins[k - 1].a, 0);
  }
  for (int a = 0; a < game::AvatarPortrait::kCount; ++a) {
    for (int b = a + 1; b < game::AvatarPortrait::kCount; ++b) {
      const glm::ivec3 d = glm::abs(glm::ivec3(skins[a]) - glm::ivec3(skins[b]));
      EXPECT_GT(d.r + d.g + d.b, 20) << "avatars " << a + 1 << " and " << b + 1 << " look alike";
    }
  }
}

TEST_F(MenuVisualTest, TheGarageShowsABusInTheShowroomBesideItsDetailCard) {
  Returning();
  Prefs().SetInt(Prefs().PrefVar().Cash(), 25000);
  Open();
  Press("Main_Menu/Garage", 0.5f);
  Press("Bus_Menu/Next Bus", 3.0f);  // the camera glides to the second bus
  game::VehicalDetailPanel& detail = Must(Must(built.menu)._vehicalDetailPanel.Get());
  engine::SceneObject& card = detail.Object();
  ASSERT_TRUE(card.ActiveInHierarchy());
  const engine::PixelImage screen = DrawAndKeep("bus-shop.png");
  ASSERT_FALSE(screen.Empty());

  // The bus stands in the middle of the free part of the screen, in its catalogue colour.
  const game::SharedVehicalInfo::Vehical& bus =
      Must(game::SharedVehicalInfo::Instance().AtPosition(2));
  const engine::Vec4 body = bus.Build().bodyColor;
  const engine::Rect cardRect = RectOf(card);
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const engine::Rect showroom{cardRect.Max().x, h * 0.25f, w - cardRect.Max().x, h * 0.5f};
  const auto bodyish = [body](glm::u8vec4 p) { return Near(p, {body.r, body.g, body.b}, 70); };
  EXPECT_GT(CountPixels(screen, showroom, bodyish), 3000) << "no bus in the showroom";
  // The card: its panel colour at its left margin, its name in amber.
  EXPECT_TRUE(
      Near(screen.At(static_cast<int>(cardRect.x + 10.0f), static_cast<int>(cardRect.Center().y)),
           {0.07f, 0.10f, 0.16f}, 35));
  const engine::Rect name = RectOf(Must(detail._VehicalName_.Get()).Object());
  EXPECT_GT(CountPixels(screen, name,
                        [](glm::u8vec4 p) {
                          return Near(p, {0.98f, 0.72f, 0.13f}, 40);
                        }),
            100)
      << "no bus name on the card";
}

// The garage on a locked bus: the ratings' tracks and numbers, the balance, the lock sign with
// its level, and the browse arrows at the sides, with no bus of the showroom under them.
TEST_F(MenuVisualTest, TheGarageShowsNumbersTheBalanceAndArrowsClearOfTheBus) {
  Returning();
  Prefs().SetInt(Prefs().PrefVar().Cash(), 25000);
  Open();
  Press("Main_Menu/Garage", 0.5f);
  Press("Bus_Menu/Next Bus", 3.0f);
  game::MenuManager& menu = Must(built.menu);
  game::VehicalDetailPanel& detail = Must(menu._vehicalDetailPanel.Get());
  const engine::PixelImage screen = DrawAndKeep("garage.png");
  ASSERT_FALSE(screen.Empty());
  const auto white = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };

  // Each rating: its fill glided to the rating, its track beyond, its number beside.
  for (const auto* number : {&detail.speedNumber_, &detail.brakeNumber_, &detail.controlNumber_}) {
    const engine::Text& text = Must(number->Get());
    EXPECT_FALSE(text.Content().empty());
    const engine::SceneObject& row = Must(text.Object().Parent()->Parent());
    const engine::Rect track = RectOf(Must(row.FindChild("Track")));
    const int trackPixels =
        CountPixels(screen, {track.Max().x - 12.0f, track.y + 4.0f, 8.0f, 4.0f}, [](glm::u8vec4 p) {
          return Near(p, {0.30f, 0.35f, 0.45f}, 20);
        });
    EXPECT_GT(trackPixels, 20) << "the track's far end shows in its own colour";
    EXPECT_GT(CountPixels(screen, RectOf(text.Object()), white), 20)
        << text.Content() << " is drawn";
    EXPECT_GE(RectOf(text.Object()).x, track.Max().x) << "the number stands clear of the track";
    EXPECT_LE(RectOf(text.Object()).Max().x, RectOf(detail.Object()).Max().x);
  }
  // The balance, in the top right corner.
  const engine::SceneObject& balance =
      Must(Must(menu.Bus_Menu.Get()).FindChild("Balance/Balance Text"));
  EXPECT_EQ(Must(balance.GetComponent<engine::Text>()).Content(),
            "$" + std::to_string(Prefs().GameGlobalCash()));
  EXPECT_GT(CountPixels(screen, RectOf(balance), white), 100);
  // The lock sign names the level, inside the sign.
  const engine::Rect lock = RectOf(Must(menu.lock_img.Get()));
  const engine::Rect unlock = RectOf(Must(menu.unlockText_.Get()).Object());
  EXPECT_GT(CountPixels(screen, unlock, white), 50);
  EXPECT_GE(unlock.x, lock.x);
  EXPECT_LE(unlock.Max().x, lock.Max().x);

  // No bus of the showroom under either arrow: each bus's box, as the camera draws it, lies
  // clear of both, and the browsed one stands between them.
  const engine::Rect previous = RectOf(ButtonAt("Bus_Menu/Previous").Object());
  const engine::Rect next = RectOf(ButtonAt("Bus_Menu/Next Bus").Object());
  const engine::Camera& camera = Must(menu.Menu_Cam.Get());
  for (const auto& bus : game::SharedVehicalInfo::Instance().VehicalList()) {
    SCOPED_TRACE(bus.Name());
    const engine::SceneObject& shown = Must(engine_.ActiveScene().Find("Showroom " + bus.Name()));
    const engine::Rect drawn = DrawnExtent(camera, shown.GetTransform());
    if (drawn.width <= 0.0f) continue;  // behind the camera
    EXPECT_FALSE(Overlap(drawn, previous)) << "under the left arrow";
    EXPECT_FALSE(Overlap(drawn, next)) << "under the right arrow";
    if (bus.VechicalId() == 2) {
      EXPECT_GE(drawn.x, previous.Max().x);
      EXPECT_LE(drawn.Max().x, next.x);
    }
  }
  const engine::Vec4 body =
      Must(game::SharedVehicalInfo::Instance().AtPosition(2)).Build().bodyColor;
  const auto browsed = [body](glm::u8vec4 p) { return Near(p, {body.r, body.g, body.b}, 25); };
  const engine::Rect between{previous.Max().x, 0.0f, next.x - previous.Max().x,
                             static_cast<float>(screen.height)};
  EXPECT_GT(CountPixels(screen, between, browsed), 3000) << "the bus is drawn between the arrows";
}

// A speed step bought for the first bus: its notice says what it cost and what is left, and
// shows alone over the panel.
TEST_F(MenuVisualTest, AnUpgradeNoticeSaysWhatTheStepCost) {
  Returning();
  Prefs().SetInt(Prefs().PrefVar().Cash(), 25000);
  Open();
  Press("Main_Menu/Garage", 0.5f);
  const int cash = Prefs().GameGlobalCash();
  Press("Bus_Menu/Detail/Tune Speed", 2.5f);
  game::MenuManager& menu = Must(built.menu);
  const engine::SceneObject& notice = Must(menu.speed_dedution.Get()).Object();
  ASSERT_TRUE(notice.ActiveInHierarchy());
  const engine::Text& text = Must(menu.speedDeductionText_.Get());
  EXPECT_EQ(text.Content(),
            "SPEED STEP 1 OF 5 BOUGHT\n500$ DEDUCTED, " + std::to_string(cash - 500) + "$ LEFT");
  const engine::PixelImage screen = DrawAndKeep("upgrade-notice.png");
  ASSERT_FALSE(screen.Empty());
  const auto white = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const engine::Rect frame = RectOf(notice);
  const engine::Rect words = RectOf(text.Object());
  const engine::Rect ok = RectOf(Must(notice.FindChild("Close")));
  EXPECT_GT(CountPixels(screen, words, white), 300) << "the notice's text is drawn";
  EXPECT_GE(words.x, frame.x);
  EXPECT_LE(words.Max().x, frame.Max().x);
  EXPECT_GT(words.y, ok.Max().y) << "the text stands above the OK button";
  const engine::Rect card = RectOf(Must(menu._vehicalDetailPanel.Get()).Object());
  EXPECT_GE(frame.x, card.Max().x) << "the notice leaves the detail card free";
  // Nothing white in the gap between the text and the button: no line spills out.
  const engine::Rect gap{frame.x + 10.0f, ok.Max().y + 2.0f, frame.width - 20.0f,
                         words.y - ok.Max().y - 4.0f};
  EXPECT_EQ(CountPixels(screen, gap, white), 0);
  const engine::SceneObject& balance =
      Must(Must(menu.Bus_Menu.Get()).FindChild("Balance/Balance Text"));
  EXPECT_EQ(Must(balance.GetComponent<engine::Text>()).Content(), "$" + std::to_string(cash - 500));
}

TEST_F(MenuVisualTest, TheLevelGridShowsItsOpenLevelsAndLocksTheRest) {
  Returning();
  constexpr int kPassed = 3;
  for (int n = 1; n <= kPassed; ++n)
    Prefs().SetBool(game::ItemKey(Prefs().PrefVar().Level(), n), true);
  Open();
  Press("Main_Menu/Level Mode", 1.0f);
  ASSERT_TRUE(Must(Must(built.menu).Level_Menu.Get()).ActiveInHierarchy());
  const engine::PixelImage screen = DrawAndKeep("level-grid.png");
  ASSERT_FALSE(screen.Empty());

  // The passed levels and the one after them are open, in blue; the rest lie under the lock.
  const auto blue = [](glm::u8vec4 p) { return Near(p, {0.20f, 0.46f, 0.84f}, 45); };
  const int total = static_cast<int>(Must(built.levels).images.size());
  ASSERT_EQ(total, 30);
  for (int n = 1; n <= total; ++n) {
    const engine::Rect r = RectOf(ButtonAt("Level_Menu/Level " + std::to_string(n)).Object());
    const engine::Rect corner{r.x + r.width * 0.06f, r.y + r.height * 0.06f, r.width * 0.14f,
                              r.height * 0.14f};
    const bool open = n <= kPassed + 1;
    const int blueCorner = CountPixels(screen, corner, blue);
    if (open) {
      EXPECT_GT(blueCorner, static_cast<int>(corner.width * corner.height * 0.6f))
          << "level " << n << " is open";
    } else {
      EXPECT_EQ(blueCorner, 0) << "level " << n << " is locked";
    }
  }
}

TEST_F(MenuVisualTest, AStoreThatCannotSaveIsSaidAlongTheTopClearOfTheBalance) {
  // A folder where the store's file should be.
  const std::filesystem::path broken =
      std::filesystem::temp_directory_path() / "quarrowen-visual-unsaved";
  std::filesystem::remove_all(broken);
  std::filesystem::create_directories(broken / "preferences.sqlite" / "inside");
  const auto unsaved = engine::PreferenceStore::Open(broken);
  engine::PreferenceStore* saving = engine::PreferenceStore::Current();
  engine::PreferenceStore::SetCurrent(unsaved.get());
  Open();
  const engine::PixelImage screen = DrawAndKeep("menu-not-saving.png");
  engine::PreferenceStore::SetCurrent(saving);
  std::filesystem::remove_all(broken);
  ASSERT_FALSE(screen.Empty());

  const engine::SceneObject& line = Must(Must(built.savingNotice).notice.Get());
  ASSERT_TRUE(line.ActiveInHierarchy());
  const engine::Rect strip = RectOf(line);
  EXPECT_GT(Share(screen, strip,
                  [](glm::u8vec4 p) {
                    return Near(p, {0.84f, 0.24f, 0.22f}, 30);
                  }),
            0.4f)
      << "no red strip";
  const auto white = [](glm::u8vec4 p) { return p.r > 220 && p.g > 220 && p.b > 220; };
  EXPECT_GT(CountPixels(screen, strip, white), 300) << "no words on the strip";
  const engine::Rect balance = RectOf(Must(Must(built.menu).Main_Menu->FindChild("Balance")));
  EXPECT_TRUE(strip.Max().x < balance.x || strip.y > balance.Max().y)
      << "the strip covers the balance";
}

}  // namespace
