/*
 * Runs rigid bodies, colliders and scene queries against a real PhysicsWorld attached to an
 * Engine. Each test places objects above a shared static ground, advances the engine by frames,
 * and reads results from the objects' transforms, from ray and sphere casts, or from the world's
 * step timer. Physics moves in steps of 0.02 s, so the tests mostly use frames of that length. The
 * queries run after at least one frame has passed since their colliders were created.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::CompoundCollider;
using engine::Engine;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec3;

namespace {

// The physics world is a member, so it already exists when the constructor body adds the ground.
// The ground is the first root object, which the raycast test relies on when it asks for Root(0).
class BodyTest : public ::testing::Test {
 protected:
  BodyTest() {
    SceneObject& ground = engine.ActiveScene().CreateObject("ground");
    // Half the box's height of 1 below zero, which puts the top face at y = 0.
    ground.GetTransform().Position(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().Size(Vec3(100, 1, 100));
  }
  // The scene owns the ball; callers get a reference. With radius 0.5 it touches the ground when
  // its centre is at y = 0.5.
  SceneObject& Ball(Vec3 at) {
    SceneObject& ball = engine.ActiveScene().CreateObject("ball");
    ball.GetTransform().Position(at);
    ball.AddComponent<SphereCollider>().Radius(0.5f);
    ball.AddComponent<Rigidbody>().Mass(10.0f);
    return ball;
  }

  // Templates outlive the engine's clones of them.
  std::vector<std::unique_ptr<SceneObject>> templates;
  // Order matters: physics is built from the engine, and members are destroyed in reverse, so
  // physics goes first, then the engine, then the templates.
  Engine engine;
  PhysicsWorld physics{engine};
};

TEST_F(BodyTest, DynamicBodyFallsAndRestsOnAStaticSolid) {
  SceneObject& ball = Ball(Vec3(0, 5, 0));
  // Only 0.2 s, so the ball is still falling when its speed is checked.
  engine.RunFrames(10, 0.02f);
  const float early = ball.GetTransform().Position().y;
  EXPECT_LT(early, 5.0f) << "gravity pulls it down and its object follows";
  EXPECT_LT(ball.GetComponent<Rigidbody>()->Velocity().y, -1.0f);
  engine.RunFor(3.0f, 0.02f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the ground";
}

TEST_F(BodyTest, FrozenAxesAndGravityOff) {
  SceneObject& held = Ball(Vec3(0, 5, 0));
  // Both flags are joined in one call, freezing height and all rotation while x and z stay free.
  held.GetComponent<Rigidbody>()->Constraints(RigidbodyConstraints::FreezePositionY |
                                              RigidbodyConstraints::FreezeRotation);
  SceneObject& floating = Ball(Vec3(5, 5, 0));
  floating.GetComponent<Rigidbody>()->UseGravity(false);
  floating.GetComponent<Rigidbody>()->Velocity(Vec3(1, 0, 0));
  // A clone of a template body whose axes are frozen.
  SceneObject& heldTemplate = *templates.emplace_back(SceneObject::CreateTemplate("held"));
  heldTemplate.AddComponent<SphereCollider>().Radius(0.5f);
  heldTemplate.AddComponent<Rigidbody>().Constraints(RigidbodyConstraints::FreezePositionY);
  // The constraint was set on the template before cloning, so the clone must carry it into its own
  // body.
  SceneObject& cloned =
      engine.ActiveScene().Instantiate(heldTemplate, Vec3(-5, 5, 0), engine::IdentityRotation());
  engine.RunFor(1.0f, 0.02f);
  EXPECT_NEAR(held.GetTransform().Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(cloned.GetTransform().Position().y, 5.0f, 1e-4f) << "the clone keeps the frozen axes";
  EXPECT_NEAR(floating.GetTransform().Position().y, 5.0f, 1e-4f);
  // One second at 1 m/s takes it from x = 5 to 6; the tolerance leaves room for a little loss of
  // speed.
  EXPECT_NEAR(floating.GetTransform().Position().x, 6.0f, 0.05f) << "keeps its velocity";
}

TEST_F(BodyTest, KinematicBodyFollowsItsObjectAndPushes) {
  SceneObject& pusher = engine.ActiveScene().CreateObject("pusher");
  pusher.GetTransform().Position(Vec3(-3, 1, 0));
  pusher.AddComponent<BoxCollider>().Size(Vec3(1, 2, 4));
  pusher.AddComponent<Rigidbody>().IsKinematic(true);
  SceneObject& ball = Ball(Vec3(0, 0.5f, 0));
  // 100 moves of 0.05 carry the pusher 5 m, from x = -3 to 2. Its front face ends at 2.5, so the
  // ball's centre should be near 3 or beyond.
  for (int i = 0; i < 100; ++i) {
    pusher.GetTransform().Translate(Vec3(0.05f, 0, 0), engine::Space::World);
    engine.RunFrame(0.02f);
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 2.0f, 1e-4f)
      << "the game moves it, physics does not";
  EXPECT_GT(ball.GetTransform().Position().x, 2.0f) << "pushed ahead of it";
}

TEST_F(BodyTest, RaycastHitsSolidsNotTriggersAndNamesTheCollider) {
  SceneObject& trigger = engine.ActiveScene().CreateObject("trigger");
  trigger.GetTransform().Position(Vec3(0, 5, 0));
  trigger.AddComponent<BoxCollider>().IsTrigger(true);
  SceneObject& bus = engine.ActiveScene().CreateObject("bus");
  bus.GetTransform().Position(Vec3(10, 2, 0));
  bus.AddComponent<Rigidbody>().IsKinematic(true);
  // The roof and pole have colliders but no bodies of their own; they belong to the bus's body. A
  // hit must still name the part, not the bus.
  SceneObject& roof = bus.CreateChild("roof");
  roof.GetTransform().LocalPosition(Vec3(0, 1, 0));
  roof.AddComponent<BoxCollider>().Size(Vec3(2, 0.5f, 8));
  SceneObject& pole = bus.CreateChild("pole");
  pole.GetTransform().LocalPosition(Vec3(0, 0, 6));
  pole.AddComponent<CapsuleCollider>().Height(4.0f);
  engine.RunFrame(0.02f);

  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100.0f, hit));
  EXPECT_EQ(&hit.collider->Object(), &engine.ActiveScene().Root(0))
      << "the ground, through the trigger";
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  ASSERT_TRUE(physics.Raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), 100.0f, hit));
  EXPECT_EQ(&hit.collider->Object(), &roof) << "a body's part, by name";
  // Bus at 2, roof 1 above it, plus half of its 0.5 thickness: 3.25.
  EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
  // At y = 1 the ray runs below the roof and meets the straight side of the pole, which spans y =
  // 0 to 4. The pole's axis is at z = 6, so the hit is at 6.5.
  ASSERT_TRUE(physics.Raycast(Vec3(10, 1, 20), Vec3(0, 0, -1), 100.0f, hit));
  EXPECT_EQ(&hit.collider->Object(), &pole);
  EXPECT_NEAR(hit.point.z, 6.5f, 1e-3f) << "a capsule of radius 0.5";

  EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), 100.0f, hit));
  // A zero vector cannot be normalised, so the query must report a miss.
  EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, 0, 0), 100.0f, hit)) << "no direction";
}

TEST_F(BodyTest, SphereCastStopsAtTheFirstOpaqueStaticSolid) {
  // Along +X at y = 2 from x = 0: a trigger, a moving body, a see-through post, then a wall.
  SceneObject& trigger = engine.ActiveScene().CreateObject("trigger");
  trigger.GetTransform().Position(Vec3(2, 2, 0));
  trigger.AddComponent<BoxCollider>().IsTrigger(true);
  SceneObject& ball = Ball(Vec3(4, 2, 0));
  ball.GetComponent<Rigidbody>()->UseGravity(false);
  SceneObject& post = engine.ActiveScene().CreateObject("post");
  post.GetTransform().Position(Vec3(6, 2, 0));
  post.AddComponent<BoxCollider>().SeeThrough(true);
  // The wall is a part of a compound, turned: it stands from x = 10 to 12, where unturned
  // it would reach from x = 1.
  SceneObject& block = engine.ActiveScene().CreateObject("block");
  auto& compound = block.AddComponent<CompoundCollider>();
  // A small part far off the path, so the hit has to come from the second part with its own offset
  // and turn.
  compound.AddBox(Vec3(30, 2, 30), Vec3(1));
  // The quarter turn swaps the 20 m length and the 2 m depth: centred on x = 11, the wall covers
  // 10 to 12 and rises from y = 0 to 4.
  compound.AddBox(Vec3(11, 2, 0), Vec3(20, 4, 2), engine::EulerRotation({0, 90, 0}));
  engine.RunFrame(0.02f);

  RaycastHit hit;
  ASSERT_TRUE(physics.SphereCastStatic(Vec3(0, 2, 0), 0.3f, Vec3(1, 0, 0), 30.0f, hit));
  EXPECT_EQ(&hit.collider->Object(), &block);
  // Distance is how far the sphere's centre travels, so it stops one radius before the wall, at
  // 9.7.
  EXPECT_NEAR(hit.distance, 10.0f - 0.3f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  // At y = 6 the sphere's underside is at 5.7, clear of the wall's top at 4.
  EXPECT_FALSE(physics.SphereCastStatic(Vec3(0, 6, 0), 0.3f, Vec3(1, 0, 0), 30.0f, hit))
      << "passes over everything";
  // A reach of 9 ends before the 9.7 needed for contact.
  EXPECT_FALSE(physics.SphereCastStatic(Vec3(0, 2, 0), 0.3f, Vec3(1, 0, 0), 9.0f, hit))
      << "stops short";
  // From y = 2 a radius of 2.5 reaches 0.5 below the ground's surface, so the sphere overlaps it
  // before moving.
  ASSERT_TRUE(physics.SphereCastStatic(Vec3(0, 2, 0), 2.5f, Vec3(0, -1, 0), 5.0f, hit));
  EXPECT_NEAR(hit.distance, 0.0f, 1e-3f) << "starting in the ground touches at once";
  EXPECT_FALSE(physics.SphereCastStatic(Vec3(0, 2, 0), 0.3f, Vec3(0), 5.0f, hit)) << "no direction";
}

TEST_F(BodyTest, StepTimeAddsUpOnlyInsidePhysicsSteps) {
  Ball(Vec3(0, 5, 0));
  EXPECT_EQ(physics.StepSecondsTotal(), 0.0);
  engine.RunFrame(0.01f);
  EXPECT_EQ(physics.StepSecondsTotal(), 0.0) << "half a step of game time: no physics step yet";

  // The total is still zero here, so all of it falls within the time measured around the 50 frames
  // and can be compared with it directly.
  const auto started = std::chrono::steady_clock::now();
  engine.RunFrames(50, 0.02f);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double stepped = physics.StepSecondsTotal();
  EXPECT_GT(stepped, 0.0);
  EXPECT_LE(stepped, wall) << "the steps are part of the frames";

  engine.RunFrame(0.0f);
  // Exact equality holds because nothing may be added, not even a tiny amount.
  EXPECT_EQ(physics.StepSecondsTotal(), stepped) << "a frame without a step adds nothing";
}

}  // namespace
