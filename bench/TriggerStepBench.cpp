// What one physics step costs on a city's worth of road nodes: 5,000 resting node volumes
// and a bus driving over them with six colliders (four solid, two triggers).

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

// Counts the reports the bus gets, so that nothing is optimised away.
class Counter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++reports; }
  void OnTriggerStay(engine::Collider&) override { ++reports; }
  void OnTriggerExit(engine::Collider&) override { ++reports; }
  long long reports = 0;
};

engine::SceneObject& BuildBus(engine::Scene& scene) {
  engine::SceneObject& bus = scene.CreateObject("bus");
  bus.AddComponent<engine::Rigidbody>().IsKinematic(true);
  bus.AddComponent<Counter>();
  auto solid = [&bus](const char* name, Vec3 at, Vec3 size) {
    engine::SceneObject& part = bus.CreateChild(name);
    part.GetTransform().LocalPosition(at);
    part.AddComponent<engine::BoxCollider>().Size(size);
  };
  solid("body", Vec3(0, 1.8f, 0), Vec3(2.5f, 3.0f, 12.0f));
  solid("front", Vec3(0, 1.0f, 5.8f), Vec3(2.4f, 1.5f, 0.4f));
  solid("rear", Vec3(0, 1.0f, -5.8f), Vec3(2.4f, 1.5f, 0.4f));
  solid("floor", Vec3(0, 0.4f, 0), Vec3(2.4f, 0.3f, 11.0f));
  auto trigger = [&bus](const char* name, Vec3 at, float radius) {
    engine::SceneObject& part = bus.CreateChild(name);
    part.GetTransform().LocalPosition(at);
    auto& sphere = part.AddComponent<engine::SphereCollider>();
    sphere.Radius(radius);
    sphere.IsTrigger(true);
  };
  trigger("node sensor", Vec3(0, 0.5f, 4.0f), 2.0f);
  trigger("door sensor", Vec3(1.5f, 1.0f, 3.0f), 0.8f);
  return bus;
}

void TriggerStep(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::PhysicsWorld physics(engine);
  engine::Scene& scene = engine.ActiveScene();
  // Road nodes 4 m apart along a grid of streets 40 m apart.
  const int perStreet = 50;
  for (int i = 0; i < nodes; ++i) {
    const int street = i / perStreet;
    const float along = static_cast<float>(i % perStreet) * 4.0f;
    const float across = static_cast<float>(street) * 40.0f;
    engine::SceneObject& node = scene.CreateObject("node");
    node.GetTransform().Position(street % 2 == 0 ? Vec3(across, 0, along) : Vec3(along, 0, across));
    auto& sphere = node.AddComponent<engine::SphereCollider>();
    sphere.Radius(1.0f);
    sphere.IsTrigger(true);
  }
  engine::SceneObject& bus = BuildBus(scene);
  const Counter& counter = *bus.GetComponent<Counter>();
  engine.RunFrame(0.02f);  // everything registered and resting

  float t = 0.0f;
  for (auto _ : state) {
    // Up and down the first street at 15 m/s.
    t += 0.02f;
    const float z = 100.0f + 90.0f * std::sin(t * 15.0f / 90.0f);
    bus.GetTransform().SetPositionAndRotation(Vec3(0, 0, z), engine::IdentityRotation());
    physics.PhysicsStep(0.02f);
  }
  state.counters["reports/step"] =
      benchmark::Counter(static_cast<double>(counter.reports), benchmark::Counter::kAvgIterations);
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(TriggerStep)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
