#pragma once
// The navigation tests' fixture: an engine whose scene holds a NavigationGraph with its
// route line, and road nodes made and linked by hand.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/LineRenderer.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/NavigationGraph.h"
#include "game/navigation/PathAlgo.h"

namespace nav_test {

using engine::Engine;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;
using game::GraphNode;
using game::NavigationGraph;
using game::NodeType;
using game::PathAlgo;

// What a reference points at; a test that finds it gone stops there.
template <typename T>
T& Live(const engine::Ref<T>& ref) {
  T* target = ref.Get();
  if (target == nullptr) throw std::runtime_error("a reference the test needs is empty");
  return *target;
}

// The names of a path's nodes, "A B C".
inline std::string Names(const PathAlgo& path) {
  std::string names;
  for (const auto& node : path.nodes()) {
    if (!names.empty()) names += ' ';
    const GraphNode* live = node.Get();
    names += live != nullptr ? live->Object().Name() : std::string("<gone>");
  }
  return names;
}

// A scene of its own with a graph; nodes are added to the graph's list unless asked not to.
struct GraphWorld {
  GraphWorld() {
    graphObject = &World().CreateObject("Road Graph");
    line = &graphObject->AddComponent<engine::LineRenderer>();
    graph = &graphObject->AddComponent<NavigationGraph>();
    graph->lineRenderer = line;
  }

  Scene& World() { return engine->ActiveScene(); }

  GraphNode& Node(const std::string& name, Vec3 at, bool listed = true,
                  NodeType type = NodeType::LanePoint, SceneObject* parent = nullptr) {
    SceneObject& object = World().CreateObject(name, parent);
    object.GetTransform().Position(at);
    auto& node = object.AddComponent<GraphNode>();
    node.nodeType = type;
    if (listed) graph->SetNode(&node);
    return node;
  }
  static void OneWay(GraphNode& from, GraphNode& to) { from.AddConnection(to); }
  static void TwoWay(GraphNode& a, GraphNode& b) {
    a.AddConnection(b);
    b.AddConnection(a);
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  SceneObject* graphObject = nullptr;
  engine::LineRenderer* line = nullptr;
  NavigationGraph* graph = nullptr;
};

}  // namespace nav_test
