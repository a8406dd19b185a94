#pragma once
// The stop tests' fixture: the scenes of StopsBuilders.h in an engine with physics, driven in
// 0.02 s frames (one physics step each), and the director's side of a platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StopsBuilders.h"
#include "tests/support/RunUntil.h"

namespace stops_test {

// The director's side of a platform: counts what the platform tells it.
struct DirectorLog : BusPlateForm::PlateFormCallback {
  void OnBusArrived(BusPlateForm& /*platform*/) override { ++arrived; }
  void OnBusLeave(BusPlateForm& /*platform*/) override { ++left; }
  void OnStationSelectForTarget(GraphNode& node) override { nodes.push_back(&node); }
  int arrived = 0;
  int left = 0;
  std::vector<GraphNode*> nodes;
};

class StopsScene : public ::testing::Test {
 protected:
  Scene& World() { return engine.ActiveScene(); }

  Platform MakePlatform(Vec3 at, PlatformOptions options = {}) {
    return BuildPlatform(World(), at, options);
  }
  Bus MakeBus(Vec3 at, BusOptions options = {}) { return BuildBus(World(), at, options); }
  // A passenger template, kept until the engine and its clones are gone.
  SceneObject& PassengerTemplate(const std::string& name, CharacterType type = CharacterType::Man,
                                 float speed = 2.0f) {
    templates.push_back(BuildPassengerTemplate(name, type, speed));
    return *templates.back();
  }
  GraphNode& Node(const std::string& name, Vec3 at) { return BuildNode(World(), name, at); }

  // A passenger placed on a free slot of `stand`, as the director places new ones.
  CharachterController& Spawn(BusStand& stand, const std::string& name = "Passenger",
                              CharacterType type = CharacterType::Man, float speed = 2.0f) {
    SceneObject& copy = World().Instantiate(PassengerTemplate(name, type, speed));
    copy.Name(name);
    auto& passenger = Need(copy.GetComponent<CharachterController>());
    passenger.Status(CharacterStatus::Waiting);
    passenger.CurrentBusStand(&stand);
    passenger.SetCharacterLocation();
    passenger.Status(CharacterStatus::Waiting);
    return passenger;
  }

  static Animator& AnimatorOf(CharachterController& passenger) {
    return Need(passenger.Object().GetComponent<Animator>());
  }

  void Run(int frames) { engine.RunFrames(frames, kFrame); }
  // Runs frames until `done` holds (true) or `limit` frames have passed (false).
  template <typename Done>
  bool RunUntil(Done&& done, int limit) {
    return test_support::RunUntil(engine, kFrame, done, test_support::FrameCount{limit});
  }

  DirectorLog director;
  std::vector<std::unique_ptr<SceneObject>> templates;  // outlive the engine's clones
  Engine engine;
  PhysicsWorld physics{engine};
};

}  // namespace stops_test
