/*
 * Runs the engine with no window and checks what still works. A renderer made without a window
 * reports itself inactive, yet frames run and components keep their state and their place in the
 * shared RenderRegistry. That registry outlives an engine, so one test looks at it after the
 * engine is gone. The camera test needs no renderer: it works out projections from the transform,
 * the lens settings and the target texture's size.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/render/RenderRegistry.h"

namespace {

using engine::Vec3;

// Headless runs have no window: the renderer draws nothing, and the components work the
// same without it.
TEST(HeadlessRenderTest, NullRendererDrawsNothingAndComponentsStillWork) {
  engine::Engine engine;
  engine::Renderer renderer(nullptr);
  engine.AddSystem(renderer);
  EXPECT_FALSE(renderer.Active());
  engine::Scene& scene = engine.ActiveScene();
  engine::SceneObject& bus = scene.CreateObject("Bus");
  engine::BusModel::Build(bus);
  auto& line = scene.CreateObject("Route").AddComponent<engine::LineRenderer>();
  line.SetPositions(std::vector<Vec3>{{0, 30, 0}, {10, 30, 0}});
  engine::RenderTexture texture(32, 32);
  engine.RunFrames(3, 1.0f / 60.0f);
  EXPECT_EQ(texture.TextureId(), 0u);
  EXPECT_TRUE(renderer.ReadScreen().Empty());
  EXPECT_EQ(line.PositionCount(), 2);
  // Components list themselves for drawing even though no renderer is active to draw them.
  EXPECT_FALSE(engine::RenderRegistry::Get().Batches().empty());
  // The renderer is declared after the engine and so is destroyed first; it must leave the engine
  // while both still exist.
  engine.RemoveSystem(renderer);
}

TEST(HeadlessRenderTest, DestroyedSceneLeavesNoRenderersListed) {
  {
    engine::Engine engine;
    engine::BusModel::Build(engine.ActiveScene().CreateObject("Bus"));
    engine.ActiveScene().CreateObject("Camera").AddComponent<engine::Camera>();
    engine.RunFrame(0.02f);
  }
  const engine::RenderRegistry& registry = engine::RenderRegistry::Get();
  // Batches may stay listed after their scene has gone, but none may still hold a member.
  for (const auto& batch : registry.Batches()) EXPECT_TRUE(batch->members.empty());
  EXPECT_TRUE(registry.cameras.Items().empty());
  EXPECT_TRUE(registry.shadows.Items().empty());
}

struct ProjectionCase {
  const char* name;
  bool orthographic;
  Vec3 world;
  Vec3 viewport;  // expected
};

// The minimap places its icons through these: +X right and +Y up in the viewport, z the
// distance ahead; and the two directions undo each other.
TEST(HeadlessRenderTest, CameraProjectsBothWaysInTheLeftHandedWorld) {
  engine::Engine engine;
  engine::SceneObject& object = engine.ActiveScene().CreateObject("Camera");
  object.GetTransform().Position({0.0f, 0.0f, -10.0f});
  auto& camera = object.AddComponent<engine::Camera>();
  // The texture gives the aspect: 200 / 100 = 2. At 90 degrees and distance 10 the view reaches 10
  // up and 20 sideways, so x = 20 is the right edge. Orthographic size 5 reaches 5 up and 10
  // sideways, so x = 5 lands at 0.75.
  camera.TargetTexture(std::make_shared<engine::RenderTexture>(200, 100));
  camera.FieldOfView(90.0f);
  camera.OrthographicSize(5.0f);
  const ProjectionCase cases[] = {
      {"centre", false, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 10.0f}},
      {"right edge", false, {20.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 10.0f}},
      {"top edge", false, {0.0f, 10.0f, 0.0f}, {0.5f, 1.0f, 10.0f}},
      {"ortho corner", true, {-10.0f, -5.0f, 5.0f}, {0.0f, 0.0f, 15.0f}},
      {"ortho inside", true, {5.0f, 2.5f, 0.0f}, {0.75f, 0.75f, 10.0f}},
  };
  for (const ProjectionCase& c : cases) {
    camera.Orthographic(c.orthographic);
    const Vec3 viewport = camera.WorldToViewportPoint(c.world);
    EXPECT_LT(glm::length(viewport - c.viewport), 1e-4f) << c.name;
    EXPECT_LT(glm::length(camera.ViewportToWorldPoint(viewport) - c.world), 1e-3f) << c.name;
  }
  // Turned to look along +X, what lies ahead of it sits at the centre.
  object.GetTransform().EulerAngles({0.0f, 90.0f, 0.0f});
  camera.Orthographic(false);
  const Vec3 ahead = camera.WorldToViewportPoint({10.0f, 0.0f, -10.0f});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(camera.WorldToViewportPoint({10.0f, 0.0f, -15.0f}).x, 0.5f) << "-Z is on its right";
  EXPECT_EQ(camera.PixelRect(), glm::ivec4(0, 0, 200, 100));
  camera.Rect({0.5f, 0.0f, 0.5f, 0.5f});
  EXPECT_EQ(camera.PixelRect(), glm::ivec4(100, 0, 100, 50));
  // The rect starts at pixel 100 and is 100 wide, so its centre is at 100 + 50 = 150.
  EXPECT_NEAR(camera.WorldToScreenPoint({10.0f, 0.0f, -10.0f}).x, 150.0f, 1e-3f);
}

}  // namespace
