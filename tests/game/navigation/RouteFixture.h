#pragma once
// Route guidance scenes: a straight lane of road nodes with small trigger volumes, a graph
// that notes every path asked of it, and a kinematic test bus with its route trigger and
// route tracker, driven by moving it each frame.

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "GraphFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/navigation/PlayerTransform.h"

namespace nav_test {

using game::PlayerTransform;

// Notes the game time and the start of every path asked for.
class NotingGraph : public NavigationGraph {
 public:
  struct Query {
    double time;
    std::string start;
  };
  PathAlgo GetShortestPath(GraphNode* start, GraphNode* end) override {
    queries.push_back({GetEngine().GetTime().NowPrecise(), start->Object().Name()});
    return NavigationGraph::GetShortestPath(start, end);
  }
  std::vector<Query> queries;
};

struct RouteWorld {
  static constexpr float kFrame = 0.02f;  // one physics step a frame
  static constexpr float kNodeSpacing = 4.0f;
  static constexpr float kNodeRadius = 1.5f;

  explicit RouteWorld(int laneNodes = 0) {
    SceneObject& graphObject = World().CreateObject("Road Graph");
    line = &graphObject.AddComponent<engine::LineRenderer>();
    graph = &graphObject.AddComponent<NotingGraph>();
    graph->lineRenderer = line;
    GraphNode* previous = nullptr;
    for (int i = 0; i < laneNodes; ++i) {
      GraphNode& node =
          Node(std::to_string(i + 1), Vec3(0, 0, kNodeSpacing * static_cast<float>(i)));
      if (previous != nullptr) GraphWorld::TwoWay(*previous, node);
      previous = &node;
    }
  }

  Scene& World() { return engine.ActiveScene(); }

  GraphNode& Node(const std::string& name, Vec3 at) {
    SceneObject& object = World().CreateObject(name);
    object.GetTransform().Position(at);
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.Radius(kNodeRadius);
    sphere.IsTrigger(true);
    auto& node = object.AddComponent<GraphNode>();
    graph->SetNode(&node);
    lane.push_back(&node);
    return node;
  }

  // The bus: a kinematic body with its solid box, and a route trigger 10 units long.
  PlayerTransform& Bus(Vec3 at, Vec3 triggerSize = Vec3(2.5f, 2.0f, 10.0f)) {
    Scene::BuildBatch batch(World());
    bus = &World().CreateObject("Bus");
    bus->GetTransform().Position(at);
    bus->AddComponent<engine::Rigidbody>().IsKinematic(true);
    auto& body = bus->AddComponent<engine::BoxCollider>();
    body.Center(Vec3(0, 1.6f, 0));
    body.Size(Vec3(2.5f, 3.2f, 12.0f));
    SceneObject& routeTrigger = bus->CreateChild("Route Trigger");
    auto& box = routeTrigger.AddComponent<engine::BoxCollider>();
    box.Size(triggerSize);
    box.IsTrigger(true);
    tracker = &bus->AddComponent<PlayerTransform>();
    tracker->PlayerPathTrigger(&box);
    return *tracker;
  }

  // Moves the bus `speed` units a second along +Z for `seconds`, a frame at a time, calling
  // `each` after every frame.
  template <typename Each>
  void Drive(float speed, float seconds, Each&& each) {
    const auto frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      bus->GetTransform().Position(bus->GetTransform().Position() + Vec3(0, 0, speed * kFrame));
      engine.RunFrame(kFrame);
      each();
    }
  }
  void Drive(float speed, float seconds) {
    Drive(speed, seconds, [] {});
  }

  Engine engine;
  engine::PhysicsWorld physics{engine};
  engine::LineRenderer* line = nullptr;
  NotingGraph* graph = nullptr;
  std::vector<GraphNode*> lane;
  SceneObject* bus = nullptr;
  PlayerTransform* tracker = nullptr;
};

}  // namespace nav_test
