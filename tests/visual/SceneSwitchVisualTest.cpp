// The way from the menu's loading bar into the gameplay scene, drawn in a real window: every
// frame the window shows across the switch has something on it, never a black screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameVisualFixture.h"
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSprite.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/GameMode.h"
#include "game/state/SceneList.h"
#include "game/state/SharedVehicalInfo.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using visual_testing::GameVisualTest;
using visual_testing::Must;

// Whether a shown picture is (nearly) all black: fewer than one pixel in a thousand has
// anything brighter than a dark grey in it.
bool AllBlack(const engine::UiSprite& picture) {
  const std::vector<std::uint8_t>& rgba = picture.texture->rgba;
  std::size_t lit = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] > 40 || rgba[i + 1] > 40 || rgba[i + 2] > 40) ++lit;
  }
  return lit * 1000 < rgba.size() / 4;
}

class SceneSwitchVisualTest : public GameVisualTest {
 protected:
  void SetUp() override {
    GameVisualTest::SetUp();
    if (IsSkipped()) return;
    game::SharedVehicalInfo::Instance();
    game::ReloadSharedAssets();
    engine_.RegisterScene(
        game::kMenuScene.buildIndex, game::kMenuScene.Name(),
        [this](engine::Scene& scene) { menu = game::MenuSceneBuilder::Build(scene); });
    engine_.RegisterScene(game::kGameplayScene.buildIndex, game::kGameplayScene.Name(),
                          [](engine::Scene& scene) { game::GameplaySceneBuilder::Build(scene); });
  }

  // Runs one frame and returns what the window showed in it.
  engine::UiSprite ShownFrame(int number) {
    const std::string path =
        (frames_.Path() / ("frame-" + std::to_string(number) + ".png")).string();
    platform_->GetRenderer().CaptureScreenshot(path);
    engine_.RunFrame(kStep);
    std::optional<engine::UiSprite> shown = engine::UiSprite::FromFile(path);
    if (!shown) {
      ADD_FAILURE() << "frame " << number << " was not captured";
      return {};
    }
    return *shown;
  }

  static constexpr float kStep = 0.05f;
  game::MenuScene menu;

 private:
  test_support::TemporaryFolder frames_{"quarrowen-switch"};
};

TEST_F(SceneSwitchVisualTest, NoBlackFrameBetweenTheLoadingBarAndTheGame) {
  game::SharedGlobalVariables::Instance().GamePlayingMode(game::GameMode::FreeMode);
  engine_.LoadScene(1);
  engine_.RunFor(0.5f, kFrame);
  game::MenuManager& manager = Must(menu.menu);
  manager.Loading();
  // The bar fills for a few seconds before the switch; the frames that matter are its last
  // ones and the game's first seconds, until the level is set up and shows.
  ASSERT_TRUE(RunUntil(
      [&] { return manager.asyncOperation && manager.asyncOperation->Progress() >= 0.9f; }, 4.0f));
  engine_.RunFor(2.5f, kFrame);
  int shown = 0;
  int inGame = 0;
  const auto inGameplay = [&] { return engine_.ActiveScene().Name() == game::kGameplayScene.name; };
  while (inGame < 100 && shown < 400) {
    const bool game = inGameplay();  // what the frame is drawn from: it switches at its end
    const engine::UiSprite picture = ShownFrame(shown);
    if (picture.Empty()) return;
    EXPECT_FALSE(AllBlack(picture))
        << "frame " << shown << (game ? " of the game" : " of the loading bar");
    if (game) ++inGame;
    ++shown;
  }
  EXPECT_EQ(inGame, 100) << "the game never came";
}

}  // namespace
