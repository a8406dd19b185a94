// What one engine frame of 0.02 s (one physics step) costs with the stops of a route: a bus
// driving up and down a road past 20 platforms (bay, kerb-side sensor, stand with slots and
// its volume, node sphere, a road node each), and 30 passengers walking along the pavement.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/stops/StopsBuilders.h"

namespace {

using namespace stops_test;  // NOLINT: the test scenes' builders and names

constexpr int kPlatforms = 20;
constexpr int kPassengers = 30;
constexpr float kPlatformSpacing = 60.0f;

// Counts what the platforms report, so that nothing is optimised away.
struct Reports : BusPlateForm::PlateFormCallback {
  void OnBusArrived(BusPlateForm& /*platform*/) override { ++count; }
  void OnBusLeave(BusPlateForm& /*platform*/) override { ++count; }
  void OnStationSelectForTarget(GraphNode& /*node*/) override { ++count; }
  long long count = 0;
};

void StopsStep(benchmark::State& state) {
  Reports reports;
  std::vector<std::unique_ptr<SceneObject>> templates;
  Engine engine;
  PhysicsWorld physics(engine);
  Scene& scene = engine.ActiveScene();

  for (int i = 0; i < kPlatforms; ++i) {
    const float z = static_cast<float>(i) * kPlatformSpacing;
    Platform platform = BuildPlatform(scene, Vec3(0, 0, z));
    platform.plateForm->plateFormCallback = &reports;
    BuildNode(scene, std::to_string(i), Vec3(-3, 0, z + 8));
  }
  Bus bus = BuildBus(scene, Vec3(0, 0, -20));
  engine.RunFrame(kFrame);  // first frames: slots free, node spheres off

  // Passengers walk the pavement beyond the stands, towards targets they never reach.
  SceneObject& north = scene.CreateObject("North End");
  north.GetTransform().Position(Vec3(12, 0, 1e6f));
  SceneObject& south = scene.CreateObject("South End");
  south.GetTransform().Position(Vec3(12, 0, -1e6f));
  templates.push_back(BuildPassengerTemplate("Passenger", CharacterType::Man, 1.4f));
  for (int i = 0; i < kPassengers; ++i) {
    const float z = static_cast<float>(i) * kPlatformSpacing * kPlatforms / kPassengers;
    SceneObject& copy = scene.Instantiate(*templates.back(), Vec3(12, 0, z), IdentityRotation());
    auto& passenger = Need(copy.GetComponent<CharachterController>());
    passenger.Status(CharacterStatus::Waiting);
    passenger.TargetPos(i % 2 == 0 ? &north : &south);
    passenger.MoveCharachter();
  }
  engine.RunFrames(20, kFrame);  // past the walks' start

  const float road = kPlatformSpacing * static_cast<float>(kPlatforms - 1);
  float t = 0.0f;
  for (auto _ : state) {
    // Up and down the road at about 15 m/s, through every bay.
    t += kFrame;
    const float z = road * 0.5f * (1.0f - std::cos(t * 15.0f / (road * 0.5f)));
    bus.MoveTo(Vec3(0, 0, z));
    engine.RunFrame(kFrame);
  }
  state.counters["reports/step"] =
      benchmark::Counter(static_cast<double>(reports.count), benchmark::Counter::kAvgIterations);
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(StopsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
