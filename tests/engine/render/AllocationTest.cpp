// The renderer's frame must not allocate once the scene has settled: counted through the
// global allocation functions, which this test program replaces with counting ones.

#include <gtest/gtest.h>

#include <cstdint>

#include "RenderFixture.h"
#include "engine/render/BusModel.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PassengerModel.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/AllocationCounter.h"

namespace render_test {
namespace {

class AllocationTest : public RenderFixture {};

// Builds a scene that uses many drawing paths at once: a skybox, a second camera with its own
// target, fog, models, a line and a UI list. Several frames are drawn to settle it, then
// allocations are counted over five more.
TEST_F(AllocationTest, SettledFrameAllocatesNothing) {
  engine::Camera& main = AddCamera({10.0f, 8.0f, -16.0f}, engine::Vec3(0.0f));
  main.ClearFlags(engine::CameraClearFlags::Skybox);
  engine::Camera& minimap = AddCamera({0.0f, 60.0f, 0.0f}, engine::Vec3(0.0f));
  minimap.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
  minimap.Orthographic(true);
  minimap.TargetTexture(std::make_shared<engine::RenderTexture>(64, 64));
  Scene().CreateObject("Sun").AddComponent<engine::Light>().Fog(true);
  engine::BusModel::Build(Scene().CreateObject("Bus"));
  engine::PassengerModel::Build(Scene().CreateObject("Passenger"), {},
                                engine::PassengerPose::Walking);
  auto& line = Scene().CreateObject("Route").AddComponent<engine::LineRenderer>();
  line.SharedMaterial(Unlit({0.0f, 1.0f, 0.0f, 1.0f}));
  line.SetPositions(std::vector<engine::Vec3>{{0, 30, 0}, {20, 30, 0}, {20, 30, 40}});
  engine::UiTexture picture;
  picture.width = picture.height = 2;
  // 2 by 2 pixels of 4 bytes each make 16 bytes.
  picture.rgba.assign(16, 255);
  engine::UiTexture map;
  // The UI samples the texture that the minimap camera renders into, so one frame both writes and
  // reads it.
  map.rendererTextureId = minimap.TargetTexture()->TextureId();
  engine::UiDrawList list;
  list.vertices = {{{0, 0}, {0, 0}, glm::u8vec4(255)},
                   {{50, 0}, {1, 0}, glm::u8vec4(255)},
                   {{50, 50}, {1, 1}, glm::u8vec4(255)}};
  list.indices = {0, 1, 2};
  // The same triangle is drawn three times, to cover a texture with its own pixels, one owned by
  // the renderer and none at all.
  list.commands = {{&picture, 0, 3, glm::ivec4(0)},
                   {&map, 0, 3, {0, 0, 20, 20}},
                   {nullptr, 0, 3, glm::ivec4(0)}};
  // The source returns a pointer to the local list, so the list and its textures must outlive
  // every draw below.
  renderer_->UiSource([&list] { return &list; });
  // These frames let whatever is created on first use be allocated before counting begins.
  for (int i = 0; i < 3; ++i) Draw();

  const std::uint64_t before = test_support::AllocationCount();
  for (int i = 0; i < 5; ++i) {
    // Moving things and a redrawn line are the frame's ordinary business.
    Scene().Find("Bus")->GetTransform().Position({0.0f, 0.0f, static_cast<float>(i)});
    // Point 0 moves from x = 0 to x = 4 over the loop while the line keeps three points, so its
    // data changes but does not grow.
    line.SetPosition(0, {static_cast<float>(i), 30.0f, 0.0f});
    // Called directly because the fixture's Draw also returns an image, whose pixels could add
    // allocations of their own.
    renderer_->DrawFrame();
  }
  EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace render_test
