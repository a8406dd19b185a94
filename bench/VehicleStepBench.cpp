// What one physics step costs with the player's bus driving: a 12 t coach on its four
// raycast wheels circling a tiled test track, engine, brakes and steering worked out every
// step, the chase camera and the dashboard following.

#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/TestTrack.h"
#include "engine/vehicle/VehicleRig.h"

namespace {

void BM_VehicleStep(benchmark::State& state) {
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  engine::Scene& scene = engine.ActiveScene();
  engine::TestTrack::Build(scene, 200.0f, -200.0f, 200.0f);
  engine::SceneObject& bus = scene.CreateObject("Bus");
  engine::VehicleController& controller = engine::VehicleRig::Equip(bus);
  scene.CreateObject("Main Camera").AddComponent<engine::ChaseCamera>().Bind(bus);
  float reading = 0.0f;
  scene.CreateObject("Dashboard")
      .AddComponent<engine::Dashboard>()
      .SpeedSink([&reading](float kmh) { reading = kmh; });
  controller.ThrottleInput(0.3f);
  controller.SteerInput(1.0f);
  engine.RunFor(10.0f, engine::Time::kPhysicsStep);  // up to speed and circling

  for (auto _ : state) {
    engine.RunFrame(engine::Time::kPhysicsStep);
    benchmark::DoNotOptimize(reading);
  }
  state.counters["km/h"] = controller.Speed();
  state.counters["off centre m"] = glm::length(bus.GetTransform().Position());
  state.SetLabel("one frame of one physics step");
}
BENCHMARK(BM_VehicleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
