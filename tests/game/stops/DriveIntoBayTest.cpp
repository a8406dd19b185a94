// A real, driven bus: on the vehicle controller's physics it pulls into a platform's bay,
// the platform reports it standing there with the kerb on its right, and it drives out.

#include <tuple>

#include "StopsScene.h"
#include "engine/vehicle/TestTrack.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRig.h"

namespace stops_test {
namespace {

class DriveIntoBayTest : public StopsScene {
 protected:
  DriveIntoBayTest() { TestTrack::Build(World(), 40.0f, -80.0f, 400.0f); }

  // A drivable coach with the cabin: a trigger box on the root (the collider the bay
  // recognises the bus by), side markers and doors.
  VehicleController& DrivableBus(Vec3 at) {
    Scene::BuildBatch batch(World());
    SceneObject& bus = World().CreateObject("Bus");
    bus.GetTransform().Position(at);
    TriggerBox(bus, Vec3(0, 1.9f, 0), Vec3(2.5f, 2.8f, 12));
    auto& cabin = bus.AddComponent<BusManager>();
    for (auto [name, x, side] : {std::tuple{"Left Marker", -1.2f, PlateFormOnDirection::Left},
                                 std::tuple{"Right Marker", 1.2f, PlateFormOnDirection::Right}}) {
      SceneObject& marker = bus.CreateChild(name);
      marker.GetTransform().LocalPosition(Vec3(x, 1, 0));
      TriggerBox(marker, Vec3(0), Vec3(0.3f, 1, 6));
      marker.AddComponent<VehicalDirectionOnPlateform>(side);
    }
    SceneObject& doors = bus.CreateChild("Doors");
    SceneObject& door = doors.CreateChild("Front Door");
    door.GetTransform().LocalPosition(Vec3(1.7f, 1, 3.5f));
    TriggerBox(door, Vec3(0), Vec3(0.8f, 2, 1.2f));
    cabin.SetBusDoors({&door.AddComponent<BusDoor>()});
    cabin.BusDoorParent = &doors;
    VehicleController& controller = VehicleRig::Equip(bus);
    manager = &cabin;
    return controller;
  }

  BusManager* manager = nullptr;
};

TEST_F(DriveIntoBayTest, ABusDrivenIntoTheBayIsReportedStandingThereEveryStepAndLeaving) {
  Platform platform = MakePlatform(Vec3(0, 0, 120));
  platform.plateForm->plateFormCallback = &director;
  VehicleController& bus = DrivableBus(Vec3(0));
  Run(50);  // settles on its springs
  ASSERT_EQ(manager->PlayerVehical(), &bus);

  // Up to about 25 km/h, then brake so as to stand still in the middle of the bay.
  bool braking = false;
  for (int frame = 0; frame < 3000; ++frame) {
    const float z = bus.GetTransform().Position().z;
    if (!braking && bus.Speed() * bus.Speed() / (3.6f * 3.6f) / 8.0f >= 120.0f - z) braking = true;
    bus.ThrottleInput(braking ? 0.0f : (bus.Speed() < 25.0f ? 1.0f : 0.0f));
    bus.BrakeInput(braking ? 1.0f : 0.0f);
    engine.RunFrame(kFrame);
    if (braking && bus.Speed() < 0.2f) break;
  }
  bus.HandbrakeInput(1.0f);
  Run(25);
  const float stoppedAt = bus.GetTransform().Position().z;
  ASSERT_NEAR(stoppedAt, 120.0f, 6.0f) << "the bus stands in the bay";
  EXPECT_LT(bus.Speed(), 1.0f);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::Right);

  const int before = director.arrived;
  Run(20);
  EXPECT_EQ(director.arrived - before, 20) << "every physics step while it stands";
  EXPECT_EQ(director.left, 0);

  // The director turns the doors to the platform's side and lets the bus go.
  manager->PlateFormOnDirection(platform.plateForm->VehicalOnDirection());
  manager->SetDirectionOfDoors();
  EXPECT_NEAR(manager->BusDoorParent->GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
  bus.HandbrakeInput(0.0f);
  bus.BrakeInput(0.0f);
  bus.ThrottleInput(1.0f);
  ASSERT_TRUE(RunUntil([&] { return bus.GetTransform().Position().z > 150.0f; }, 3000));
  Run(5);
  EXPECT_EQ(director.left, 1);
  EXPECT_EQ(platform.plateForm->VehicalOnDirection(), PlateFormOnDirection::None);
  const int afterLeaving = director.arrived;
  Run(10);
  EXPECT_EQ(director.arrived, afterLeaving);
}

}  // namespace
}  // namespace stops_test
