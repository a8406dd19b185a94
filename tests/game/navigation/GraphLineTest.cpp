// A path's length and text, and the route line drawn for it.

#include <fmt/format.h>

#include <memory>

#include "GraphFixture.h"
#include "engine/render/Material.h"

namespace nav_test {
namespace {

TEST(GraphLineTest, PathTextListsTheNamesAndTheLength) {
  GraphWorld w;
  PathAlgo path;
  // The nodes all stand at the origin, so a measured length would be 0. The text prints m_Length
  // as it is stored, 12.5.
  for (const char* name : {"3", "4", "5"}) path.m_Nodes.emplace_back(w.Node(name, Vec3(0)));
  path.m_Length = 12.5f;
  EXPECT_EQ(path.ToString(), "Nodes: 3, 4, 5\nLength: 12.5");
  // An empty path still prints both labels, with nothing after the first and a plain 0 after the
  // second.
  EXPECT_EQ(PathAlgo().ToString(), "Nodes: \nLength: 0");
}

// The sides are A-B = 3 and B-C = 4, so the chain measures 7. The nodes form a 3-4-5 triangle,
// which makes the later chord A-C exactly 5.
TEST(GraphLineTest, BakeCountsEveryLinkFromAPathNodeToALaterOne) {
  GraphWorld w;
  GraphNode& a = w.Node("A", Vec3(0, 0, 0));
  GraphNode& b = w.Node("B", Vec3(3, 0, 0));
  GraphNode& c = w.Node("C", Vec3(3, 4, 0));
  GraphNode& off = w.Node("Off", Vec3(100, 0, 0));
  PathAlgo path;
  path.m_Nodes = {a, b, c};

  GraphWorld::OneWay(a, b);
  GraphWorld::OneWay(b, c);
  GraphWorld::OneWay(a, off);  // off the path: not counted
  path.Bake();
  EXPECT_FLOAT_EQ(path.length(), 7.0f);

  GraphWorld::OneWay(c, a);  // back to an earlier node: not counted
  // Baking again replaces the old length instead of adding to it: the same two links give 7, not
  // 14.
  path.Bake();
  EXPECT_FLOAT_EQ(path.length(), 7.0f);

  GraphWorld::OneWay(a, c);  // a chord to a later node counts
  // The chord is added on top of the chain, 3 + 4 + 5 = 12, so a baked length is a sum over links
  // and can exceed the length of the way driven.
  path.Bake();
  EXPECT_FLOAT_EQ(path.length(), 12.0f);
}

// The graph's forward direction is +Z; the path runs from N1 (at the origin) towards +X.
struct LineCase {
  const char* what;
  Vec3 bus;
  std::size_t pathNodes;
  // Whether N1 is still in the path after drawing. If not, N2 becomes the first node.
  bool firstKept;
};

TEST(GraphLineTest, RouteLineKeepsOrDropsTheFirstNodeAndStartsAtTheBus) {
  // Ahead and behind are judged along the graph's +Z, not along the path, which runs to +X. The
  // fourth case has the bus exactly on N1, where there is no direction to judge, and the node
  // stays.
  const LineCase cases[] = {
      {"5 units ahead of the first node: kept", Vec3(0, 0, 5), 3, true},
      {"5 units behind the first node: dropped", Vec3(0, 0, -5), 3, false},
      {"50 units ahead: dropped", Vec3(0, 0, 50), 3, false},
      {"on the first node: kept", Vec3(0, 2, 0), 3, true},
      {"a two-node path, far: one point left", Vec3(0, 0, 50), 2, false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    GraphWorld w;
    PathAlgo path;
    for (std::size_t i = 0; i < c.pathNodes; ++i) {
      // N1, N2 and N3 stand at x = 0, 20 and 40 with y = 2, a height that must not show up in the
      // drawn line.
      path.m_Nodes.emplace_back(
          w.Node(fmt::format("N{}", i + 1), Vec3(20.0f * static_cast<float>(i), 2.0f, 0)));
    }
    SceneObject& bus = w.World().CreateObject("Bus");
    bus.GetTransform().Position(c.bus);
    w.graph->DrawPath(path, bus.GetTransform());

    // A three-node path that loses its first node leaves 2 points, a two-node path leaves 1.
    const std::size_t left = c.firstKept ? c.pathNodes : c.pathNodes - 1;
    ASSERT_EQ(path.nodes().size(), left) << "the caller's path loses the dropped node";
    ASSERT_EQ(w.line->PositionCount(), static_cast<int>(left));
    // The names are two characters long, so the first two characters are the first node's name.
    EXPECT_EQ(Names(path).substr(0, 2), c.firstKept ? "N1" : "N2");
    for (std::size_t i = 0; i < left; ++i) {
      const Vec3 point = w.line->GetPosition(static_cast<int>(i));
      EXPECT_FLOAT_EQ(point.y, NavigationGraph::kRouteLineHeight);
      // Point 0 follows the bus instead of its node, so it is compared separately after the loop.
      if (i == 0) continue;
      const Vec3 node = path.nodes()[i]->GetTransform().Position();
      EXPECT_FLOAT_EQ(point.x, node.x);
      EXPECT_FLOAT_EQ(point.z, node.z);
    }
    // The line's height alone puts point 0 more than 10 units from a bus on the road: it
    // always starts right above the bus.
    EXPECT_FLOAT_EQ(w.line->GetPosition(0).x, c.bus.x);
    EXPECT_FLOAT_EQ(w.line->GetPosition(0).z, c.bus.z);
    EXPECT_FLOAT_EQ(w.line->StartWidth(), 20.0f);
    EXPECT_FLOAT_EQ(w.line->EndWidth(), 20.0f);
  }
}

// The bus is 5 units from N1 (3 across, 4 ahead) and at the same height as the line. That is
// within the 10 units at which point 0 would move to the bus, so it stays on the node.
TEST(GraphLineTest, FirstPointStaysOnTheNodeWhenTheBusIsUpAtTheLine) {
  GraphWorld w;
  PathAlgo path;
  path.m_Nodes = {w.Node("N1", Vec3(0, 30, 0)), w.Node("N2", Vec3(20, 30, 0))};
  SceneObject& bus = w.World().CreateObject("Bus");
  bus.GetTransform().Position(Vec3(3, 30, 4));
  w.graph->DrawPath(path, bus.GetTransform());
  ASSERT_EQ(w.line->PositionCount(), 2);
  EXPECT_EQ(w.line->GetPosition(0), Vec3(0, 30, 0));
}

TEST(GraphLineTest, ShortPathsDrawNothingAndClearingHidesTheLine) {
  GraphWorld w;
  SceneObject& bus = w.World().CreateObject("Bus");
  bus.GetTransform().Position(Vec3(40, 0, 40));

  PathAlgo one;
  one.m_Nodes = {w.Node("N1", Vec3(10, 0, 10))};
  w.graph->DrawPath(one, bus.GetTransform());
  ASSERT_EQ(w.line->PositionCount(), 1);
  EXPECT_EQ(w.line->GetPosition(0), Vec3(0)) << "a one-node path leaves one point at the origin";
  EXPECT_EQ(one.nodes().size(), 1u);

  PathAlgo none;
  // An empty path also wipes the point left by the draw before it.
  w.graph->DrawPath(none, bus.GetTransform());
  EXPECT_EQ(w.line->PositionCount(), 0);

  PathAlgo two;
  two.m_Nodes = {w.Node("N2", Vec3(0)), w.Node("N3", Vec3(20, 0, 0))};
  // The bus is 40 units ahead of N2 and 40 to the side, too far to keep it, so N2 is dropped and
  // one point is left.
  w.graph->DrawPath(two, bus.GetTransform());
  EXPECT_EQ(w.line->PositionCount(), 1);
  w.graph->ClearPolyLine();
  EXPECT_EQ(w.line->PositionCount(), 0);
  // The earlier draw already took N2 out of this path, so it goes in with one node. That still
  // leaves one point for the second way of clearing to remove.
  w.graph->DrawPath(two, bus.GetTransform());
  w.graph->ClearPolyLineFromMainController();
  EXPECT_EQ(w.line->PositionCount(), 0);
}

TEST(GraphLineTest, DrawingTurnsTheSharedMaterialGreenForEveryUser) {
  GraphWorld w;
  // The material starts red, so the green seen later can only come from drawing.
  auto shared = std::make_shared<engine::Material>("Route", Vec4(1, 0, 0, 1));
  w.line->SharedMaterial(shared);
  auto& other = w.World().CreateObject("Other").AddComponent<engine::LineRenderer>();
  other.SharedMaterial(shared);

  PathAlgo path;
  path.m_Nodes = {w.Node("N1", Vec3(0)), w.Node("N2", Vec3(20, 0, 0))};
  // The graph's own transform stands in for the bus. It sits at the origin, right on N1, so both
  // nodes are kept.
  w.graph->DrawPath(path, w.graphObject->GetTransform());
  EXPECT_EQ(other.SharedMaterial()->GetColor("_Color"), Vec4(0, 1, 0, 1));

  // A line authored without a material gets one of the graph's, green once drawn.
  GraphWorld bare;
  PathAlgo again;
  again.m_Nodes = {bare.Node("N1", Vec3(0)), bare.Node("N2", Vec3(20, 0, 0))};
  bare.graph->DrawPath(again, bare.graphObject->GetTransform());
  ASSERT_NE(bare.line->SharedMaterial(), nullptr);
  EXPECT_EQ(bare.line->SharedMaterial()->GetColor("_Color"), NavigationGraph::kRouteGreen);
}

}  // namespace
}  // namespace nav_test
