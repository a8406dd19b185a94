// An object hidden and shown again (a passenger, a panel) takes back the records it had:
// its collider's registration and its place in a render batch.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ReactivationTest, ShowingAnObjectAgainAllocatesNothing) {
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  auto material =
      std::make_shared<engine::Material>("unlit", engine::Vec4(1.0f), engine::Shading::Unlit);
  engine::SceneObject& crate = engine.ActiveScene().CreateObject("Crate");
  crate.AddComponent<engine::BoxCollider>().IsTrigger(true);
  crate.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitBox(), material);
  engine.RunFrames(3, kFrame);

  const auto cycle = [&] {
    crate.SetActive(false);
    engine.RunFrame(kFrame);
    crate.SetActive(true);
    engine.RunFrame(kFrame);
  };
  cycle();  // the first hiding sets aside what later showings take back
  const std::uint64_t before = test_support::AllocationCount();
  for (int i = 0; i < 3; ++i) cycle();
  EXPECT_EQ(test_support::AllocationCount() - before, 0u);
  EXPECT_TRUE(crate.ActiveInHierarchy());
}

}  // namespace
