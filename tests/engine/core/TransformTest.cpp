/*
 * Checks an object's pose maths: Euler angles to quaternions and back, look rotations, world poses
 * worked out through a parent, and sibling order. The rotation tests call free functions with no
 * scene, while the hierarchy tests build objects in a fresh Engine and read them back without
 * running a frame, so pose changes must show at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using engine::Engine;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Transform, AxesFollowYawPitchAndRoll) {
  // +Z forward, +X right, +Y up; a positive yaw turns right, a positive pitch tips down.
  ExpectNear(engine::EulerRotation({0, 90, 0}) * engine::kForward, {1, 0, 0});
  ExpectNear(engine::EulerRotation({90, 0, 0}) * engine::kForward, {0, -1, 0});
  ExpectNear(engine::EulerRotation({0, 0, 90}) * engine::kRight, {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
  // Pitch stops at 80, short of the vertical, where yaw and roll turn about the same axis.
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 181, 5}, {45, 270, 300}, {80, 10, 0}};
  for (Vec3 angles : cases) {
    const Quat q = engine::EulerRotation(angles);
    const Quat back = engine::EulerRotation(engine::EulerAngles(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f)
        << angles.x << " " << angles.y << " " << angles.z;
  }
  // Angles read back unsigned: a yaw of -90 returns as 270.
  ExpectNear(engine::EulerAngles(engine::EulerRotation({0, -90, 0})), {0, 270, 0});
}

TEST(Transform, LookRotationFacesTheTarget) {
  const Quat q = engine::LookRotation({1, 0, 1});
  ExpectNear(q * engine::kForward, glm::normalize(Vec3(1, 0, 1)));
  ExpectNear(q * engine::kUp, {0, 1, 0});
  // Looking straight up leaves no sideways axis from forward and up, so only the forward direction
  // is checked.
  ExpectNear(engine::LookRotation({0, 1, 0}) * engine::kForward, {0, 1, 0});
}

TEST(Transform, ChildrenFollowTheirParent) {
  Engine engine;
  SceneObject& bus = engine.ActiveScene().CreateObject("bus");
  SceneObject& door = engine.ActiveScene().CreateObject("door", &bus);
  door.GetTransform().LocalPosition({1, 0, 2});
  bus.GetTransform().Position({10, 0, 0});
  bus.GetTransform().EulerAngles({0, 90, 0});
  bus.GetTransform().LocalScale({2, 2, 2});
  // Scale, then turn, then move: (1, 0, 2) doubles to (2, 0, 4), the yaw makes it (4, 0, -2), and
  // the bus adds 10 in x.
  ExpectNear(door.GetTransform().Position(), {14, 0, -2});
  ExpectNear(door.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(door.GetTransform().InverseTransformPoint({14, 0, -2}), {0, 0, 0});

  const auto stamp = door.GetTransform().ChangeStamp();
  // The step is not scaled: the door moves 1, not 2.
  bus.GetTransform().Translate({0, 0, 1});  // forward in its own frame: +X in the world
  EXPECT_GT(door.GetTransform().ChangeStamp(), stamp) << "a parent's move marks its children";
  ExpectNear(door.GetTransform().Position(), {15, 0, -2});

  // Re-parenting keeps the world pose.
  door.SetParent(nullptr);
  ExpectNear(door.GetTransform().Position(), {15, 0, -2});
  ExpectNear(door.GetTransform().LossyScale(), {2, 2, 2});
  door.SetParent(&bus);
  ExpectNear(door.GetTransform().LocalPosition(), {1, 0, 2});
  EXPECT_EQ(bus.GetTransform().Child(0).Object().Name(), "door");
}

TEST(Transform, SiblingOrderCanBeChanged) {
  Engine engine;
  SceneObject& stand = engine.ActiveScene().CreateObject("stand");
  for (const char* name : {"a", "b", "c"}) engine.ActiveScene().CreateObject(name, &stand);
  // Moving "c" to the front shifts "a" to 1 and "b" to 2.
  stand.FindChild("c")->GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(stand.Child(0).Name(), "c");
  EXPECT_EQ(stand.Child(2).Name(), "b");
  EXPECT_EQ(stand.FindChild("b")->GetTransform().SiblingIndex(), 2u);
}
