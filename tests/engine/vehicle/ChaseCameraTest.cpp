/*
 * Runs the chase camera behind a bus with real physics and measures where it stands and what it
 * looks at. The camera must be bound to the bus first; its mode and face then choose between
 * gliding behind and standing at a named point on the bus. Expected positions are mostly given in
 * the bus's own directions, so they hold whichever way it has turned.
 */
#include "engine/vehicle/ChaseCamera.h"

#include "engine/physics/Collider.h"

#include "engine/vehicle/DriveFixture.h"

namespace vehicle_test {
namespace {

class ChaseCameraTest : public DriveFixture {
 protected:
  ChaseCamera& Camera() {
    SceneObject& object = engine.ActiveScene().CreateObject("Main Camera");
    // Starts far from the bus, so that the snap on binding is a move the tests can see.
    object.GetTransform().Position({0.0f, 50.0f, 50.0f});
    return object.AddComponent<ChaseCamera>();
  }
  // Where the camera stands relative to the bus: along its forward, and above it.
  static Vec2 Offset(const ChaseCamera& camera, const VehicleController& bus) {
    // The first component is negative behind the bus; the second is plain world height.
    const Vec3 d = camera.GetTransform().Position() - bus.GetTransform().Position();
    return {glm::dot(d, bus.GetTransform().Forward()), d.y};
  }
  // Angle in degrees between the camera's forward and the direction to a point. Rounding can push
  // the dot product of two unit vectors just past 1, where acos gives NaN, hence the clamp.
  static float LookError(const ChaseCamera& camera, Vec3 at) {
    const Vec3 view = glm::normalize(at - camera.GetTransform().Position());
    return glm::degrees(
        std::acos(std::clamp(glm::dot(view, camera.GetTransform().Forward()), -1.0f, 1.0f)));
  }
};

TEST_F(ChaseCameraTest, FollowsBehindAndAboveThroughATurn) {
  VehicleController& bus = Bus({80.0f, 0.0f, 0.0f});
  ChaseCamera& camera = Camera();
  camera.Bind(bus.Object());
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.1f) << "binding snaps it behind the bus";

  DriveUpTo(bus, 40.0f);
  bus.ThrottleInput(0.5f);
  bus.SteerInput(-0.6f);
  Run(4.0f);
  // Mid-turn it lags: still behind, though not exactly on the bus's axis.
  EXPECT_LT(Offset(camera, bus).x, -camera.Distance() * 0.6f);
  bus.SteerInput(0.0f);
  Run(5.0f);
  const Vec2 offset = Offset(camera, bus);
  EXPECT_NEAR(offset.x, -camera.Distance(), 1.5f) << "settles behind";
  EXPECT_NEAR(offset.y, camera.Height(), 0.5f) << "and above";
  EXPECT_LT(LookError(camera, Where(bus)), 20.0f) << "looking at the bus";
  // It looks ahead of the bus along its motion, not at its roof.
  Vec3 motion = bus.Body()->Velocity() * camera.LookAheadSeconds();
  EXPECT_NEAR(motion.y, 0.0f, 0.05f) << "still on the track";
  // The two aims compared below differ by this offset. If it were short, both angles would be
  // small and the test could not tell them apart.
  ASSERT_GT(glm::length(motion), 4.0f);
  EXPECT_LT(LookError(camera, Where(bus) + motion + kUp * camera.LookHeight()), 1.0f);
  EXPECT_GT(LookError(camera, Where(bus) + kUp * camera.LookHeight()), 3.0f);
}

TEST_F(ChaseCameraTest, FixedModeStandsAtTheFacesPointAndLooksAtTheBus) {
  VehicleController& bus = Bus();
  DriveUpTo(bus, 20.0f);
  ChaseCamera& camera = Camera();
  camera.Bind(bus.Object());
  camera.Mode(CameraMode::Fixed);
  for (const int face : {1, 2, 3, 4}) {
    // Setting the face moves the camera without a frame being run, which is why its place is
    // checked before Run.
    camera.CurrentFace(face);
    const SceneObject* point = bus.Object().FindChild(ChaseCamera::PointName(face));
    ASSERT_NE(point, nullptr);
    EXPECT_LT(Distance(camera.GetTransform().Position(), point->GetTransform().Position()), 1e-4f)
        << "at once, face " << face;
    Run(0.5f);
    EXPECT_LT(Distance(camera.GetTransform().Position(), point->GetTransform().Position()), 1e-3f)
        << "and stays with the rolling bus, face " << face;
    // The aim here is the bus itself with no offset for motion, although the bus is still rolling.
    EXPECT_LT(LookError(camera, Where(bus) + kUp * camera.LookHeight()), 0.5f) << "face " << face;
  }
  EXPECT_STREQ(ChaseCamera::PointName(1), "Back");
  EXPECT_STREQ(ChaseCamera::PointName(4), "Front");
}

TEST_F(ChaseCameraTest, NoFaceOrThirdPersonGlidesBackBehind) {
  VehicleController& bus = Bus();
  ChaseCamera& camera = Camera();
  camera.Bind(bus.Object());
  camera.Mode(CameraMode::Fixed);
  camera.CurrentFace(3);  // Right
  const Vec3 fixed = camera.GetTransform().Position();
  camera.Mode(CameraMode::ThirdPerson);
  camera.CurrentFace(0);
  engine.RunFrame(kFrame);
  // A single frame may move the camera less than 2 m from the fixed point, so leaving the mode is
  // a glide and not a cut.
  EXPECT_LT(Distance(camera.GetTransform().Position(), fixed), 2.0f) << "no jump on leaving";
  Run(3.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.3f);

  // Fixed with no face, or a face the bus has no point for, is the chase view.
  camera.Mode(CameraMode::Fixed);
  camera.CurrentFace(0);
  Run(1.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.3f);
  // No point exists for this face, so the camera must keep to the chase view and not stop or jump.
  camera.CurrentFace(7);
  Run(1.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.3f);
}

TEST_F(ChaseCameraTest, PullsInBeforeAWallAtOnceLooksPastAPostAndEasesBackOut) {
  VehicleController& bus = Bus();
  const Vec3 back = -bus.GetTransform().Forward();
  ChaseCamera& camera_ = Camera();
  // Stands a box the given distance behind the bus, turned the same way. It is raised by half its
  // height because its position is its centre, which puts its base level with the bus's origin.
  const auto standing = [&](const char* name, float behind, Vec3 size) -> BoxCollider& {
    SceneObject& object = engine.ActiveScene().CreateObject(name);
    object.GetTransform().SetPositionAndRotation(Where(bus) + back * behind + kUp * (size.y / 2.0f),
                                                 bus.GetTransform().Rotation());
    auto& box = object.AddComponent<BoxCollider>();
    box.Size(size);
    return box;
  };
  // A post 3 m behind the bus, and a wall across the track 6 m behind, its face at 5.75 m.
  standing("Post", 3.0f, {0.3f, 6.0f, 0.3f}).SeeThrough(true);
  BoxCollider& wall = standing("Wall", 6.0f, {30.0f, 12.0f, 0.5f});
  // How far before the wall's face the camera stands (the bus may roll a little).
  const auto beforeWall = [&] {
    // The wall is 0.5 m thick, so its near face is 0.25 m from its centre towards the bus. The
    // result is positive on the bus's side and negative beyond the face; it can still be worked
    // out while the wall is switched off.
    const Vec3 face = wall.GetTransform().Position() - back * 0.25f;
    return glm::dot(camera_.GetTransform().Position() - face, -back);
  };
  // Off at first, so the post is tested alone and the camera reaches its full distance before the
  // wall appears.
  wall.Object().SetActive(false);
  ChaseCamera& camera = camera_;
  camera.Bind(bus.Object());
  Run(0.5f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.1f) << "the post does not pull it in";
  EXPECT_FLOAT_EQ(camera.Reach(), camera.WantedReach());

  wall.Object().SetActive(true);
  engine.RunFrame(kFrame);
  // Pulling in has no easing: one frame of 0.02 s must be enough, or the view would pass through
  // the wall.
  EXPECT_GT(beforeWall(), 0.25f) << "before the wall on the very next frame";
  EXPECT_LT(camera.Reach(), camera.WantedReach() * 0.6f);
  Run(1.0f);
  EXPECT_GT(beforeWall(), 0.25f) << "and stays there";
  // The upper limit also shows that the post is still ignored. Stopping before the post, whose
  // near side is 2.85 m behind the bus, would leave about 2.9 m to the wall.
  EXPECT_LT(beforeWall(), 0.6f);
  EXPECT_LT(LookError(camera, Where(bus) + kUp * camera.LookHeight()), 25.0f) << "on the bus";

  wall.Object().SetActive(false);
  engine.RunFrame(kFrame);
  // The sign is turned round, so this allows the camera at most 0.5 m beyond the old face after
  // one frame.
  EXPECT_LT(-beforeWall(), 0.5f) << "no jump back out";
  Run(4.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.1f) << "eased back out";
}

}  // namespace
}  // namespace vehicle_test
