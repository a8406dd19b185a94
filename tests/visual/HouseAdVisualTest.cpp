// An interstitial asked for through the game's ad facade shows our full-screen house ad,
// drawn in a real window over the scene; the picture is kept as an artefact.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "VisualFixture.h"
#include "engine/ads/HouseAdView.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"

namespace {

using visual_testing::VisualTest;

TEST_F(VisualTest, AnInterstitialHouseAdCoversTheScreenUntilClosed) {
  engine::Engine& engine = engine_;
  // A magenta world, so that any pixel of it still showing is plain to see.
  constexpr engine::Vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
  auto& camera = engine.ActiveScene().CreateObject("Camera").AddComponent<engine::Camera>();
  camera.ClearFlags(engine::CameraClearFlags::SolidColor);
  camera.BackgroundColor(kMagenta);

  game::AdsController& ads =
      game::AdsController::Create(engine.ActiveScene(), game::AdsSettings::Instance());
  ads.StartInit();
  bool closed = false;
  engine.RunFor(3.0f, 1.0f / 30.0f);  // the networks start and load
  ads.ShowInterstitialWithCallBack([&closed] { closed = true; });
  engine.RunFor(1.0f, 1.0f / 30.0f);
  ASSERT_NE(engine::HouseAdView::Showing(), nullptr) << "the house ad is up";
  EXPECT_FALSE(closed);

  const engine::PixelImage screen = DrawAndKeep("house-ad.png");
  ASSERT_FALSE(screen.Empty());
  const auto magenta = [](glm::u8vec4 p) { return p.r > 240 && p.g < 15 && p.b > 240; };
  for (const glm::ivec2 at : {glm::ivec2(2, 2), glm::ivec2(screen.width / 2, screen.height / 2),
                              glm::ivec2(screen.width - 3, screen.height - 3)}) {
    EXPECT_FALSE(magenta(screen.At(at.x, at.y)))
        << "the ad covers (" << at.x << ", " << at.y << ")";
  }
  // "Close" wakes only after a few seconds; then closing runs the game's callback.
  engine::HouseAdView::Showing()->Close();
  engine.RunFor(0.5f, 1.0f / 30.0f);
  EXPECT_FALSE(closed) << "too early to close";
  engine.RunFor(3.0f, 1.0f / 30.0f);
  ASSERT_NE(engine::HouseAdView::Showing(), nullptr);
  engine::HouseAdView::Showing()->Close();
  engine.RunFor(0.5f, 1.0f / 30.0f);
  EXPECT_TRUE(closed) << "closing the ad runs the game's callback";
  EXPECT_EQ(engine::HouseAdView::Showing(), nullptr);
}

}  // namespace
