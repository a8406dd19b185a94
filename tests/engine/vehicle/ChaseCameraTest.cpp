#include "engine/vehicle/ChaseCamera.h"

#include "engine/vehicle/DriveFixture.h"

namespace vehicle_test {
namespace {

class ChaseCameraTest : public DriveFixture {
 protected:
  ChaseCamera& Camera() {
    SceneObject& object = engine.ActiveScene().CreateObject("Main Camera");
    object.GetTransform().Position({0.0f, 50.0f, 50.0f});
    return object.AddComponent<ChaseCamera>();
  }
  // Where the camera stands relative to the bus: along its forward, and above it.
  static Vec2 Offset(const ChaseCamera& camera, const VehicleController& bus) {
    const Vec3 d = camera.GetTransform().Position() - bus.GetTransform().Position();
    return {glm::dot(d, bus.GetTransform().Forward()), d.y};
  }
  static float LookError(const ChaseCamera& camera, Vec3 at) {
    const Vec3 view = glm::normalize(at - camera.GetTransform().Position());
    return glm::degrees(std::acos(std::clamp(glm::dot(view, camera.GetTransform().Forward()), -1.0f, 1.0f)));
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
    camera.CurrentFace(face);
    const SceneObject* point = bus.Object().FindChild(ChaseCamera::PointName(face));
    ASSERT_NE(point, nullptr);
    EXPECT_LT(Distance(camera.GetTransform().Position(), point->GetTransform().Position()), 1e-4f)
        << "at once, face " << face;
    Run(0.5f);
    EXPECT_LT(Distance(camera.GetTransform().Position(), point->GetTransform().Position()), 1e-3f)
        << "and stays with the rolling bus, face " << face;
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
  EXPECT_LT(Distance(camera.GetTransform().Position(), fixed), 2.0f) << "no jump on leaving";
  Run(3.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.3f);

  // Fixed with no face, or a face the bus has no point for, is the chase view.
  camera.Mode(CameraMode::Fixed);
  camera.CurrentFace(0);
  Run(1.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.3f);
  camera.CurrentFace(7);
  Run(1.0f);
  EXPECT_NEAR(Offset(camera, bus).x, -camera.Distance(), 0.3f);
}

}  // namespace
}  // namespace vehicle_test
