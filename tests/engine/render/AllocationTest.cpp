// The renderer's frame must not allocate once the scene has settled: counted through the
// global allocation functions of this test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderFixture.h"
#include "engine/render/BusModel.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PassengerModel.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiDrawList.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every plain form is replaced, so that whatever one form allocates another can free (the
// GL driver's compiler mixes them).
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace render_test {
namespace {

class AllocationTest : public RenderFixture {};

TEST_F(AllocationTest, SettledFrameAllocatesNothing) {
  engine::Camera& main = AddCamera({10.0f, 8.0f, -16.0f}, engine::Vec3(0.0f));
  main.ClearFlags(engine::CameraClearFlags::Skybox);
  engine::Camera& minimap = AddCamera({0.0f, 60.0f, 0.0f}, engine::Vec3(0.0f));
  minimap.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
  minimap.Orthographic(true);
  minimap.TargetTexture(std::make_shared<engine::RenderTexture>(64, 64));
  Scene().CreateObject("Sun").AddComponent<engine::Light>().Fog(true);
  engine::BusModel::Build(Scene().CreateObject("Bus"));
  engine::PassengerModel::Build(Scene().CreateObject("Passenger"), {}, engine::PassengerPose::Walking);
  auto& line = Scene().CreateObject("Route").AddComponent<engine::LineRenderer>();
  line.SharedMaterial(Unlit({0.0f, 1.0f, 0.0f, 1.0f}));
  line.SetPositions(std::vector<engine::Vec3>{{0, 30, 0}, {20, 30, 0}, {20, 30, 40}});
  engine::UiTexture picture;
  picture.width = picture.height = 2;
  picture.rgba.assign(16, 255);
  engine::UiTexture map;
  map.rendererTextureId = minimap.TargetTexture()->TextureId();
  engine::UiDrawList list;
  list.vertices = {{{0, 0}, {0, 0}, glm::u8vec4(255)}, {{50, 0}, {1, 0}, glm::u8vec4(255)},
                   {{50, 50}, {1, 1}, glm::u8vec4(255)}};
  list.indices = {0, 1, 2};
  list.commands = {{&picture, 0, 3, glm::ivec4(0)}, {&map, 0, 3, {0, 0, 20, 20}}, {nullptr, 0, 3, glm::ivec4(0)}};
  renderer_->UiSource([&list] { return &list; });
  for (int i = 0; i < 3; ++i) Draw();

  const long before = allocations.load();
  for (int i = 0; i < 5; ++i) {
    // Moving things and a redrawn line are the frame's ordinary business.
    Scene().Find("Bus")->GetTransform().Position({0.0f, 0.0f, static_cast<float>(i)});
    line.SetPosition(0, {static_cast<float>(i), 30.0f, 0.0f});
    renderer_->DrawFrame();
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace render_test
