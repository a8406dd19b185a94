#pragma once
// A scene with a platform pool: named platforms at chosen places under one pool object, each
// with a bus stand holding one stand volume, and the first frame run so that the pool has
// collected them. The random source is seeded for every test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStand.h"

namespace game::testing_support {

class PoolFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Random::Seed(20261222u);
    engine::Console::Clear();
    poolObject_ = &engine_.ActiveScene().CreateObject("Platforms");
    pool_ = &poolObject_->AddComponent<PlatformInstanceManager>();
  }

  // A platform child of the pool at `at`, with a stand and its volume; call before Start().
  BusPlateForm& AddPlatform(std::string name, engine::Vec3 at) {
    engine::SceneObject& object = poolObject_->CreateChild(std::move(name));
    object.GetTransform().Position(at);
    auto& platform = object.AddComponent<BusPlateForm>();
    engine::SceneObject& standObject = object.CreateChild("Stand");
    auto& stand = standObject.AddComponent<BusStand>();
    standObject.AddComponent<engine::BoxCollider>().IsTrigger(true);
    platform.SetBusStand(&stand);
    return platform;
  }

  // Platforms "A", "B", ... one after the other along +X, `spacing` apart.
  std::vector<BusPlateForm*> AddRow(int count, float spacing = 10.0f) {
    std::vector<BusPlateForm*> row;
    row.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      row.push_back(&AddPlatform(std::string(1, static_cast<char>('A' + i)),
                                 {spacing * static_cast<float>(i), 0, 0}));
    }
    return row;
  }

  // Runs the first frame: the pool collects, the stands collect their volumes.
  void Start() { engine_.RunFrame(kFrame); }

  // Whether any volume of the platform's stand is on; a missing platform or stand counts as
  // on, so that a check for closed stands fails on it.
  static bool StandVolumesOn(const BusPlateForm* platform) {
    const BusStand* stand = platform != nullptr ? platform->BusStandObj() : nullptr;
    if (stand == nullptr) return true;
    for (const auto& volume : stand->StandCollider()) {
      if (const auto* box = volume.Get(); box != nullptr && box->Enabled()) return true;
    }
    return false;
  }

  // Checks a drawn trip: both platforms there and different, typed for their roles, their
  // stands closed.
  static void ExpectTrip(const BusPlateForm* pickUp, const BusPlateForm* drop) {
    if (pickUp == nullptr || drop == nullptr) {
      ADD_FAILURE() << "the draw gave no trip";
      return;
    }
    EXPECT_NE(pickUp, drop);
    EXPECT_EQ(pickUp->ServiceType(), PlateformLocationType::Pickup);
    EXPECT_EQ(drop->ServiceType(), PlateformLocationType::Drop);
    EXPECT_FALSE(StandVolumesOn(pickUp));
    EXPECT_FALSE(StandVolumesOn(drop));
  }

  static bool LoggedAnError() {
    for (const auto& line : engine::Console::Lines()) {
      if (line.level == engine::LogLevel::Error) return true;
    }
    return false;
  }

  engine::Engine engine_;
  engine::SceneObject* poolObject_ = nullptr;
  PlatformInstanceManager* pool_ = nullptr;
};

}  // namespace game::testing_support
