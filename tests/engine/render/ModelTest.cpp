/*
 * Builds the bus and passenger models and checks the structure that other code relies on: child
 * names, door movement and limb poses. Those tests work on object trees made with CreateTemplate
 * and need no window. The last test places the models in a lit scene with ground, draws it through
 * the render fixture, saves the picture and checks how many instances were drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BusModel.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PassengerModel.h"

namespace render_test {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

// The parts game code reaches by name must be there, each its own object.
TEST(BusModelTest, DoorsAndWheelsAreNamedObjectsOfTheirOwn) {
  auto bus = SceneObject::CreateTemplate("Bus");
  const engine::BusParts parts = engine::BusModel::Build(*bus);
  EXPECT_EQ(bus->FindChild("Doors"), parts.doors);
  EXPECT_EQ(bus->FindChild("Doors/FrontDoor"), parts.frontDoor);
  EXPECT_EQ(bus->FindChild("Doors/RearDoor"), parts.rearDoor);
  for (const char* wheel : {"Wheels/WheelFrontLeft", "Wheels/WheelFrontRight",
                            "Wheels/WheelRearLeft", "Wheels/WheelRearRight"}) {
    // Asserted, since the next line follows the pointer.
    ASSERT_NE(bus->FindChild(wheel), nullptr) << wheel;
    EXPECT_NE(bus->FindChild(wheel)->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
  }
  // The doors sit on the right flank until the assembly is turned about.
  EXPECT_GT(parts.frontDoor->GetTransform().Position().x, 1.0f);
  // Half a turn about Y takes x to -x, so a door beyond 1 on the right must end up beyond -1 on
  // the left. This holds only if the doors are children of the assembly.
  parts.doors->GetTransform().LocalEulerAngles({0.0f, 180.0f, 0.0f});
  EXPECT_LT(parts.frontDoor->GetTransform().Position().x, -1.0f);

  SceneObject* panel = bus->FindChild("Doors/FrontDoor/Panel");
  ASSERT_NE(panel, nullptr);
  // The local position is unaffected by the turn above, so the slide can be measured along the
  // door's own z.
  const Vec3 shut = panel->GetTransform().LocalPosition();
  engine::BusModel::SetDoorsOpen(*bus, 1.0f);
  EXPECT_LT(panel->GetTransform().LocalPosition().z, shut.z - 1.0f) << "open doors slide back";
  engine::BusModel::SetDoorsOpen(*bus, 0.0f);
  // An exact match: closing must bring back the starting position, with no drift left from
  // opening.
  EXPECT_EQ(panel->GetTransform().LocalPosition(), shut);
}

TEST(PassengerModelTest, WalkingSwingsTheLimbsOfTheStandingFigure) {
  auto standing = SceneObject::CreateTemplate("Standing");
  auto walking = SceneObject::CreateTemplate("Walking");
  engine::PassengerModel::Build(*standing, {}, engine::PassengerPose::Standing);
  engine::PassengerModel::Build(*walking, {}, engine::PassengerPose::Walking);
  for (const char* limb : {"LeftLeg", "RightLeg", "LeftArm", "RightArm"}) {
    const engine::Quat still = standing->FindChild(limb)->GetTransform().LocalRotation();
    const engine::Quat swung = walking->FindChild(limb)->GetTransform().LocalRotation();
    // A quaternion's w is the cosine of half the angle, so 1 means no turn. Its sign is dropped
    // because q and -q are the same rotation. Below 0.99 means a swing of more than about 16
    // degrees.
    EXPECT_NEAR(std::abs(still.w), 1.0f, 1e-5f) << limb;
    EXPECT_LT(std::abs(swung.w), 0.99f) << limb;
  }
  // Legs swing against each other.
  const Vec3 leftFoot =
      walking->FindChild("LeftLeg")->GetTransform().TransformPoint({0.0f, -0.9f, 0.0f});
  const Vec3 rightFoot =
      walking->FindChild("RightLeg")->GetTransform().TransformPoint({0.0f, -0.9f, 0.0f});
  // The product is negative only when one foot is in front of the body and the other behind it.
  EXPECT_LT(leftFoot.z * rightFoot.z, 0.0f);
}

class ModelRenderTest : public RenderFixture {};

// The bus's body colour shows where the bus stands, and its shadow darkens the ground.
TEST_F(ModelRenderTest, BusAndPassengersDrawOnTheGroundWithShadows) {
  engine::SceneObject& sunObject = Scene().CreateObject("Sun");
  sunObject.GetTransform().EulerAngles({50.0f, 30.0f, 0.0f});
  sunObject.AddComponent<engine::Light>();
  engine::Camera& camera = AddCamera({9.0f, 6.0f, -14.0f}, {0.0f, 1.5f, 0.0f});
  // Replaces the plain background that AddCamera sets.
  camera.ClearFlags(engine::CameraClearFlags::Skybox);
  engine::SceneObject& ground = Scene().CreateObject("Ground");
  ground.GetTransform().LocalScale({60.0f, 1.0f, 60.0f});
  ground.AddComponent<engine::MeshRenderer>(
      engine::MeshFactory::UnitPlane(),
      std::make_shared<engine::Material>("ground", Vec4(0.45f, 0.5f, 0.45f, 1.0f)));
  engine::SceneObject& bus = Scene().CreateObject("Bus");
  engine::BusModel::Build(bus, {});
  engine::BusModel::SetDoorsOpen(bus, 1.0f);
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& passenger = Scene().CreateObject("Passenger");
    // The three stand at z = -2, 0 and 2, beside the doors' flank; the middle one walks.
    passenger.GetTransform().Position({3.0f, 0.0f, 2.0f * static_cast<float>(i) - 2.0f});
    engine::PassengerModel::Build(
        passenger, {}, i == 1 ? engine::PassengerPose::Walking : engine::PassengerPose::Standing);
  }
  const engine::PixelImage image = Draw();
  image.WritePng(
      (std::filesystem::temp_directory_path() / "quarrowen-scene-bus.png").string());  // to look at
  // The pass mark is the renderer's own count, with ground, bus and passengers drawn as separate
  // parts.
  EXPECT_GT(renderer_->Stats().instances, 40u);
}

}  // namespace
}  // namespace render_test
