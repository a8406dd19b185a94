// The bus tuned in the garage, spawned as the gameplay scene spawns it and driven on a flat
// track: the speed steps bought for it raise its top speed, the handling steps its steering
// lock, and an untuned bus of the same kind drives as the catalogue says.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/TestTrack.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRig.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/state/BusUpgrades.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/state/StateFixture.h"
#include "game/stops/BusManager.h"

namespace game {
namespace {

constexpr float kFrame = 0.02f;

class UpgradedBusDriveTest : public testing_support::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    catalogue_.ReadAuthored(ContentFile::Load(std::filesystem::path(QUARROWEN_CONTENT_DIR) /
                                              "buses" / "catalogue.json"));
    catalogue_.OnAfterDeserialize();
    for (auto& bus : catalogue_.VehicalList()) {
      auto object = engine::SceneObject::CreateTemplate(bus.Name());
      engine::VehicleRig::Equip(*object);
      object->AddComponent<BusManager>();
      object->SetActive(false);
      bus.AttachVechicalObject(std::move(object));
    }
    catalogue_.SelectedIndexVehical(1);
  }

  SharedPref& Prefs() const { return SharedPref::Instance(); }
  const SharedVehicalInfo::Vehical& Bus() const { return *catalogue_.AtPosition(1); }
  void StoreSteps(BusUpgrades::Kind kind, int steps) const {
    Prefs().SetInt(BusUpgrades::StepsKey(kind, Bus().VechicalId()), steps);
  }

  // A fresh gameplay scene with the chosen bus spawned on the track, settled on its springs.
  struct Drive {
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    engine::VehicleController* bus = nullptr;
  };
  void Spawn(Drive& drive) {
    engine::TestTrack::Build(drive.engine.ActiveScene(), 100.0f, -200.0f, 2600.0f);
    auto& spawner =
        drive.engine.ActiveScene().CreateObject("Vehicles").AddComponent<VehicalsInstanceManager>();
    spawner._vehicalInfo = &catalogue_;
    drive.engine.RunFrame(kFrame);
    ASSERT_NE(spawner.CurrentVehical(), nullptr);
    engine::SceneObject& bus = spawner.CurrentVehical()->Object();
    bus.GetTransform().Position({0.0f, 0.0f, -150.0f});
    bus.SetActive(true);
    drive.bus = bus.GetComponent<engine::VehicleController>();
    ASSERT_NE(drive.bus, nullptr);
    drive.engine.RunFor(1.0f, kFrame);
  }
  // Full throttle until the speed stops rising (or 80 s have gone).
  static float TopSpeed(Drive& drive) {
    drive.bus->ThrottleInput(1.0f);
    float before = -1.0f;
    for (int second = 0; second < 80 && drive.bus->Speed() - before > 0.1f; ++second) {
      before = drive.bus->Speed();
      drive.engine.RunFor(1.0f, kFrame);
    }
    return drive.bus->Speed();
  }
  // The front wheels' angle at full lock, standing.
  static float FullLock(Drive& drive) {
    drive.bus->SteerInput(1.0f);
    drive.engine.RunFor(1.5f, kFrame);
    return drive.bus->SteerAngle();
  }

  SharedVehicalInfo catalogue_;
};

TEST_F(UpgradedBusDriveTest, SpeedStepsRaiseTheTopSpeedTheBusReachesOnTheRoad) {
  const float rated = static_cast<float>(Bus().Speed());
  Drive plain;
  Spawn(plain);
  const float plainTop = TopSpeed(plain);
  EXPECT_NEAR(plainTop, rated, rated * 0.07f) << "an untuned bus drives at its catalogue speed";

  StoreSteps(BusUpgrades::Kind::Speed, BusUpgrades::kMostSteps);
  Drive tuned;
  Spawn(tuned);
  const float tunedTop = TopSpeed(tuned);
  const float raised = static_cast<float>(BusUpgrades::Speed(Prefs(), Bus()));
  EXPECT_GT(raised, rated);
  EXPECT_NEAR(tunedTop, raised, raised * 0.07f);
  EXPECT_GT(tunedTop, plainTop + 0.2f * rated) << "five steps are 30 % faster";
  EXPECT_EQ(Bus().Speed(), static_cast<int>(rated)) << "the catalogue's own rating stays";
}

TEST_F(UpgradedBusDriveTest, HandlingStepsTurnTheWheelsFurtherAndLeaveTheSpeed) {
  Drive plain;
  Spawn(plain);
  const float plainLock = FullLock(plain);
  StoreSteps(BusUpgrades::Kind::Steer, 3);
  Drive tuned;
  Spawn(tuned);
  const float tunedLock = FullLock(tuned);
  EXPECT_GT(tunedLock, plainLock + 1.0f);
  EXPECT_EQ(tuned.bus->TopSpeedKmh(), plain.bus->TopSpeedKmh());
  EXPECT_EQ(tuned.bus->HandlingRating(), static_cast<float>(BusUpgrades::Control(Prefs(), Bus())));
}

}  // namespace
}  // namespace game
