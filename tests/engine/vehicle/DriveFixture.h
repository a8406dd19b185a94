#pragma once
// A flat track and a 12 t coach on real Bullet physics, driven in fixed 0.02 s frames.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/TestTrack.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRig.h"

namespace vehicle_test {

using namespace engine;

constexpr float kFrame = 0.02f;

class DriveFixture : public ::testing::Test {
 protected:
  DriveFixture() { TestTrack::Build(engine.ActiveScene(), 100.0f, -200.0f, 2600.0f); }

  // A bus on the track, settled on its springs.
  VehicleController& Bus(Vec3 at = Vec3(0.0f), float speedRating = 90.0f,
                         float brakeRating = 100.0f, float handlingRating = 30.0f) {
    SceneObject& bus = engine.ActiveScene().CreateObject("Bus");
    bus.GetTransform().Position(at);
    VehicleController& controller = VehicleRig::Equip(bus);
    controller.Ratings(speedRating, brakeRating, handlingRating);
    Run(1.0f);
    return controller;
  }

  void Run(float seconds) { engine.RunFor(seconds, kFrame); }

  // Drives at full throttle until the bus reaches `kmh` (or gives up after a minute).
  void DriveUpTo(VehicleController& bus, float kmh) {
    bus.ThrottleInput(1.0f);
    for (int frame = 0; frame < 3000 && bus.Speed() < kmh; ++frame) engine.RunFrame(kFrame);
    bus.ThrottleInput(0.0f);
  }

  static Vec3 Where(const VehicleController& bus) { return bus.GetTransform().Position(); }

  Engine engine;
  PhysicsWorld physics{engine};
};

}  // namespace vehicle_test
