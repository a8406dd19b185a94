// Route guidance in a scene: a bus driving down a lane of road nodes to a target node, the
// route redrawn from the node it last took as its start every 2 s.

#include <cmath>

#include "RouteFixture.h"

namespace nav_test {
namespace {

constexpr float kSpeed = 10.0f;  // units a second

TEST(RouteGuidanceTest, BusDrivingTheLaneHasItsRouteRedrawnEvery2SecondsFromWhereItIs) {
  RouteWorld w(51);  // nodes 1 .. 51, from z = 0 to z = 200
  PlayerTransform& tracker = w.Bus(Vec3(0, 0, -20));
  tracker.IsPathNeeded(true);
  tracker.TargetNode(w.lane.back());
  w.engine.RunFrame(RouteWorld::kFrame);
  EXPECT_EQ(tracker.Graph(), w.graph);

  struct Drawn {
    double time;
    float busZ;
    std::string start;
    int points;
    Vec3 first;
    Vec3 last;
  };
  std::vector<Drawn> drawn;
  std::size_t seen = 0;
  w.Drive(kSpeed, 16.0f, [&] {
    if (w.graph->queries.size() == seen) return;
    seen = w.graph->queries.size();
    const float busZ = w.bus->GetTransform().Position().z;
    drawn.push_back({w.graph->queries.back().time, busZ, w.graph->queries.back().start,
                     w.line->PositionCount(), w.line->GetPosition(0),
                     w.line->GetPosition(w.line->PositionCount() - 1)});
  });

  // 16 s of driving, the first start node taken about 1.3 s in: 8 routes.
  ASSERT_GE(drawn.size(), 7u);
  ASSERT_LE(drawn.size(), 8u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(
        fmt::format("route {} from node {} at z {}", i + 1, drawn[i].start, drawn[i].busZ));
    if (i > 0) {
      // 2 s, then a frame; a frame's slack for where the wait ends.
      EXPECT_NEAR(drawn[i].time - drawn[i - 1].time, 2.02, 0.021);
      EXPECT_GT(std::stoi(drawn[i].start), std::stoi(drawn[i - 1].start));
    }
    // The start is a node under the route trigger (5 units each way, plus the node's volume).
    const float startZ =
        RouteWorld::kNodeSpacing * static_cast<float>(std::stoi(drawn[i].start) - 1);
    EXPECT_LE(std::abs(startZ - drawn[i].busZ), 5.0f + RouteWorld::kNodeRadius + 0.5f);
    // From above the bus to the target, at the line's height.
    EXPECT_FLOAT_EQ(drawn[i].first.z, drawn[i].busZ);
    EXPECT_FLOAT_EQ(drawn[i].first.y, 30.0f);
    EXPECT_EQ(drawn[i].last, Vec3(0, 30, 200));
    // The start node stays only while the bus is past it (the graph faces +Z), within 10.
    const int nodesLeft = 51 - std::stoi(drawn[i].start) + 1;
    const float past = drawn[i].busZ - startZ;
    EXPECT_EQ(drawn[i].points, past >= 0.0f && past < 10.0f ? nodesLeft : nodesLeft - 1);
  }

  // Guidance off: the next contact wipes the line and the touching nodes.
  tracker.IsPathNeeded(false);
  w.Drive(kSpeed, 0.1f);
  EXPECT_EQ(w.line->PositionCount(), 0);
  EXPECT_TRUE(tracker._collidingStates.empty());
  const std::size_t queries = w.graph->queries.size();
  w.Drive(kSpeed, 3.0f);
  EXPECT_EQ(w.graph->queries.size(), queries);
}

TEST(RouteGuidanceTest, NothingIsDrawnWithoutAStartAndAStartWithoutTargetOnlyResetsTheCount) {
  RouteWorld w(10);
  PlayerTransform& tracker = w.Bus(Vec3(0, 0, -30));
  tracker.IsPathNeeded(true);
  tracker.TargetNode(w.lane.back());
  w.engine.RunFor(5.0f, RouteWorld::kFrame);
  EXPECT_TRUE(w.graph->queries.empty()) << "the bus never touched a node: no start";
  EXPECT_EQ(w.line->PositionCount(), 0);

  // Drive onto the lane until a start is taken, then drop the target.
  w.Drive(kSpeed, 4.0f);
  ASSERT_NE(tracker.PlayerCurrentNode(), nullptr);
  tracker.ClearData();
  w.bus->GetTransform().Position(Vec3(0, 0, -50));  // off the lane: no more contacts
  w.engine.RunFor(2.2f, RouteWorld::kFrame);
  const std::size_t queries = w.graph->queries.size();
  tracker.NodeCountPrev = 5;
  w.engine.RunFor(2.1f, RouteWorld::kFrame);
  EXPECT_EQ(tracker.NodeCountPrev, -1);
  EXPECT_EQ(w.graph->queries.size(), queries);
  EXPECT_NE(tracker.PlayerCurrentNode(), nullptr) << "the start node outlives the target";
}

}  // namespace
}  // namespace nav_test
