// The scene list as the game registers it: each of its scenes loads by number and by name,
// and each is built by its own builder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "game/ads/AdsController.h"
#include "game/director/GameController.h"
#include "game/menu/GameAgreementController.h"
#include "game/menu/MenuManager.h"
#include "game/state/ContentDirectory.h"
#include "game/state/SceneList.h"
#include "game/state/StateFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What tells each scene from the others once it is built.
template <typename T>
bool Holds(engine::Engine& engine) {
  return engine.ActiveScene().FindObjectOfType<T>() != nullptr;
}

class SceneListTest : public game::testing_support::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    // The whole shipped content: the gameplay scene is built from all of it.
    const std::filesystem::path shipped(QUARROWEN_CONTENT_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      const std::filesystem::path target = game::ContentDirectory() / entry.path().filename();
      if (!std::filesystem::exists(target)) {
        std::filesystem::copy(entry.path(), target, std::filesystem::copy_options::recursive);
      }
    }
    game::ReloadSharedAssets();
    engine::Screen::SetSize(1920, 1080);
    app::RegisterScenes(engine_);
  }

  void TearDown() override {
    // The ad facade the start scene makes outlives scene loads; the next test makes its own.
    if (game::AdsController* ads = game::AdsController::Instance()) ads->Object().Destroy();
    engine_.RunFrame(kFrame);
    engine_.ActiveScene().Clear("", -1);
    engine::Screen::Reset();
    StateFixture::TearDown();
  }

  engine::Engine engine_;
  engine::PhysicsWorld physics_{engine_};
  engine::AudioSystem audio_{engine_, engine::AudioOutput::Silent};
};

TEST_F(SceneListTest, EachSceneLoadsByNumberAndByNameAndIsBuiltByItsBuilder) {
  // The numbers and names the game's loads are written against.
  ASSERT_EQ(game::kSceneList.size(), 3u);
  EXPECT_EQ(game::kStartScene.buildIndex, 0);
  EXPECT_EQ(game::kMenuScene.buildIndex, 1);
  EXPECT_EQ(game::kMenuScene.name, "2. MainMenu");
  EXPECT_EQ(game::kGameplayScene.buildIndex, 2);
  EXPECT_EQ(game::kGameplayScene.name, "GamePlayBus");

  struct Case {
    game::SceneEntry entry;
    std::function<bool(engine::Engine&)> built;
  };
  const Case cases[] = {
      {game::kStartScene, Holds<game::GameAgreementController>},
      {game::kMenuScene, Holds<game::MenuManager>},
      {game::kGameplayScene, Holds<game::GameController>},
  };
  for (const Case& c : cases) {
    const std::string name = c.entry.Name();
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine_.HasScene(c.entry.name));
    for (bool byName : {false, true}) {
      SCOPED_TRACE(byName ? "by name" : "by number");
      // Somewhere else first, so each load is seen to change the scene.
      const bool atStart = c.entry.buildIndex == game::kStartScene.buildIndex;
      engine_.LoadScene((atStart ? game::kMenuScene : game::kStartScene).buildIndex);
      engine_.RunFrame(kFrame);
      if (byName) {
        engine_.LoadScene(c.entry.name);
      } else {
        engine_.LoadScene(c.entry.buildIndex);
      }
      engine_.RunFrame(kFrame);
      EXPECT_EQ(engine_.ActiveScene().BuildIndex(), c.entry.buildIndex);
      EXPECT_EQ(engine_.ActiveScene().Name(), name);
      EXPECT_TRUE(c.built(engine_)) << "built by another scene's builder";
    }
  }
}

}  // namespace
