/*
 * Checks that the map camera glides until its player is at the middle of the view, and that the
 * arrow turns with the player's heading. Each test builds an engine with a camera object carrying
 * the follower, assigns the player, and steps frames of fixed length. Progress is measured in the
 * camera's own view, so the same check serves straight and tilted cameras.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/navigation/Minimap.h"

namespace {

using engine::Vec3;

// Fixed steps make the glide repeatable: 60 frames are 1.2 seconds.
constexpr float kFrame = 0.02f;

struct FollowCase {
  const char* name;
  bool orthographic;
  Vec3 cameraEuler;
};

// Whichever way the camera looks, it glides until the player sits at the middle of its
// view, closing in without ever overshooting, and its height is left alone by a top-down
// camera.
TEST(MinimapFollowTest, CameraGlidesUntilThePlayerIsAtTheCentreOfItsView) {
  const FollowCase cases[] = {
      {"top-down, orthographic", true, {90.0f, 0.0f, 0.0f}},
      {"top-down, turned", true, {90.0f, 35.0f, 0.0f}},
      {"tilted, perspective", false, {60.0f, 0.0f, 0.0f}},
  };
  for (const FollowCase& c : cases) {
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    engine::SceneObject& player = scene.CreateObject("Bus");
    player.GetTransform().Position({30.0f, 0.0f, 40.0f});
    engine::SceneObject& cameraObject = scene.CreateObject("MapCamera");
    cameraObject.GetTransform().Position({0.0f, 80.0f, 0.0f});
    cameraObject.GetTransform().EulerAngles(c.cameraEuler);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.Orthographic(c.orthographic);
    // A square target gives the view equal width and height, so a distance in viewport units means
    // the same in both directions.
    camera.TargetTexture(std::make_shared<engine::RenderTexture>(64, 64));
    auto& follower = cameraObject.AddComponent<game::Minimap>();
    follower.player = player;

    // The middle of the viewport is (0.5, 0.5) at any tilt. The third coordinate is depth and is
    // left out.
    const auto offCentre = [&] {
      return glm::length(glm::vec2(camera.WorldToViewportPoint(player.GetTransform().Position())) -
                         glm::vec2(0.5f));
    };
    float gap = offCentre();
    engine.RunFrames(1, kFrame);
    EXPECT_GT(offCentre(), 0.01f) << c.name << ": not at once";
    for (int i = 0; i < 60; ++i) {
      engine.RunFrames(1, kFrame);
      const float now = offCentre();
      // Each frame is compared with the one before, not with the start, so even a brief overshoot
      // fails. The small allowance covers rounding.
      EXPECT_LE(now, gap + 1e-5f) << c.name << ": frame " << i << " moved away";
      gap = now;
    }
    EXPECT_LT(gap, 1e-3f) << c.name;
    // A tilted camera may have to change height to centre the player, so the check is limited to
    // the top-down cases.
    if (c.orthographic) {
      EXPECT_NEAR(cameraObject.GetTransform().Position().y, 80.0f, 1e-3f) << c.name;
    }
  }
}

TEST(MinimapFollowTest, ArrowTurnsAgainstThePlayersHeadingAndNothingMovesWithoutAPlayer) {
  engine::Engine engine;
  engine::Scene& scene = engine.ActiveScene();
  engine::SceneObject& player = scene.CreateObject("Bus");
  engine::SceneObject& arrow = scene.CreateObject("Arrow");
  engine::SceneObject& cameraObject = scene.CreateObject("MapCamera");
  cameraObject.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
  cameraObject.AddComponent<engine::Camera>().Orthographic(true);
  auto& follower = cameraObject.AddComponent<game::Minimap>();
  follower.arrow = arrow;

  // The player stands 50 units away but isn't assigned yet, so a follower that searched for one by
  // itself would move here.
  player.GetTransform().Position({50.0f, 0.0f, 0.0f});
  engine.RunFrames(5, kFrame);
  EXPECT_EQ(cameraObject.GetTransform().Position(), Vec3(0.0f)) << "no player, no follow";

  follower.player = player;
  const float headings[] = {0.0f, 90.0f, 200.0f};
  for (const float yaw : headings) {
    player.GetTransform().EulerAngles({0.0f, yaw, 0.0f});
    // One frame is enough: the arrow takes the heading at once, unlike the gliding camera.
    engine.RunFrames(1, kFrame);
    // The arrow's angle is the heading negated and read within 0 to 360: 90 gives 270 and 200
    // gives 160. Zero is kept apart because the formula would give 360.
    const float expected = yaw == 0.0f ? 0.0f : 360.0f - yaw;
    EXPECT_NEAR(arrow.GetTransform().LocalEulerAngles().z, expected, 0.01f) << yaw;
  }
  engine.RunFor(2.0f, kFrame);
  // The glide carries its speed from frame to frame in this field, and it has to die out once the
  // player is centred.
  EXPECT_NEAR(follower.velocity.x, 0.0f, 1e-3f) << "settled";
}

}  // namespace
