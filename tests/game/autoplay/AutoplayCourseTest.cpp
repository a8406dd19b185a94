// The autoplay driver's planning on a small road: one straight two-lane street between two
// roundabouts. Routes keep to the lanes' direction, and the course rounds the roundabout
// with the island on the left, slow in the ring and standing still at the stop.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayCourse.h"
#include "game/autoplay/AutoplayRoads.h"
#include "game/navigation/GraphFixture.h"

namespace {

using engine::Vec3;
using game::AutoplayCourse;
using game::AutoplayRoads;
using game::GraphNode;
using game::NodeType;

// Roundabouts at z = 0 and z = 200; the east lane (x = 1.8) runs north, the west lane
// (x = -1.8) south, both linked both ways to their neighbours as the map's authoring does.
class StreetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    south = &world.Node("South", Vec3(0.0f, 0.0f, 0.0f), true, NodeType::Roundabout);
    north = &world.Node("North", Vec3(0.0f, 0.0f, 200.0f), true, NodeType::Roundabout);
    for (int k = 0; k < kPoints; ++k) {
      const float z = 24.0f + 19.0f * static_cast<float>(k);
      east.push_back(&world.Node("E" + std::to_string(k), Vec3(1.8f, 0.0f, z)));
    }
    for (int k = 0; k < kPoints; ++k) {
      const float z = 176.0f - 19.0f * static_cast<float>(k);
      west.push_back(&world.Node("W" + std::to_string(k), Vec3(-1.8f, 0.0f, z)));
    }
    Lane(east, *south, *north);
    Lane(west, *north, *south);
  }

  static void Lane(const std::vector<GraphNode*>& lane, GraphNode& from, GraphNode& to) {
    GraphNode* previous = &from;
    for (GraphNode* node : lane) {
      nav_test::GraphWorld::TwoWay(*previous, *node);
      node->PreviousNodeSet(previous);
      previous->NextNodeSet(previous == &from ? nullptr : node);
      previous = node;
    }
    nav_test::GraphWorld::TwoWay(*previous, to);
    previous->NextNodeSet(&to);
  }

  static constexpr int kPoints = 9;
  nav_test::GraphWorld world;
  GraphNode* south = nullptr;
  GraphNode* north = nullptr;
  std::vector<GraphNode*> east;
  std::vector<GraphNode*> west;
};

TEST_F(StreetTest, RoutesKeepToTheLanesAndTurnAtTheRoundabouts) {
  AutoplayRoads roads(world.graph->Nodes());
  // The node just behind on the same lane: guidance would go straight back against the
  // traffic; the driver goes on to the north roundabout, down the west lane, round the south
  // one and up again.
  const std::vector<const GraphNode*> route = roads.Route(*east[3], *east[2]);
  EXPECT_EQ(nav_test::Names(world.graph->GetShortestPath(east[3], east[2])), "E3 E2");
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front(), east[3]);
  EXPECT_EQ(route.back(), east[2]);
  EXPECT_EQ(route.size(), 6u + 2u + 9u + 3u);
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const GraphNode& from = *route[i];
    const GraphNode& to = *route[i + 1];
    const bool along = from.NextNode() == &to;
    const bool leavesRoundabout =
        from.nodeType == NodeType::Roundabout && to.PreviousNode() == &from;
    EXPECT_TRUE(along || leavesRoundabout) << from.Object().Name() << " -> " << to.Object().Name();
  }
  // Straight on along the lane is just the lane.
  EXPECT_EQ(roads.Route(*east[1], *east[4]).size(), 4u);
  // A node the roads do not know has no route.
  GraphNode& stray = world.Node("Stray", Vec3(500.0f, 0.0f, 0.0f), false);
  EXPECT_TRUE(roads.Route(*east[1], stray).empty());
}

TEST_F(StreetTest, TheCourseRoundsTheIslandOnItsLeftSlowlyAndStopsAtTheEnd) {
  const AutoplayCourse::Limits limits;
  // Up the east lane, all the way round the north roundabout and back down the west lane.
  const std::vector<const GraphNode*> path{east[6], east[7], east[8], north, west[0], west[1]};
  const Vec3 stop(-1.6f, 0.0f, 140.0f);
  AutoplayCourse course = AutoplayCourse::Plan(Vec3(1.8f, 0.0f, 120.0f), path, stop, limits);
  ASSERT_FALSE(course.Empty());

  // The ring's points lie on its line, their angle about the centre growing: with traffic
  // keeping right the island stays on the bus's left.
  std::vector<float> angles;
  for (const Vec3& point : course.Points()) {
    const Vec3 fromCentre = point - north->GetTransform().Position();
    const float radius = std::hypot(fromCentre.x, fromCentre.z);
    if (std::fabs(radius - limits.ringRadius) < 0.01f)
      angles.push_back(std::atan2(fromCentre.z, fromCentre.x));
  }
  ASSERT_GE(angles.size(), 10u);
  float swept = 0.0f;
  for (std::size_t i = 1; i < angles.size(); ++i) {
    float step = angles[i] - angles[i - 1];
    if (step < -std::numbers::pi_v<float>) step += 2.0f * std::numbers::pi_v<float>;
    EXPECT_GT(step, 0.0f) << "ring point " << i;
    swept += step;
  }
  EXPECT_GT(swept, 1.5f * std::numbers::pi_v<float>) << "turning back takes most of the ring";

  // Fast on the straight, slow in the ring, standing at the stop.
  EXPECT_FLOAT_EQ(course.SpeedAt(0.0f), limits.cruise);
  const float ringSpeed = std::sqrt(limits.lateralAccel * limits.ringRadius);
  float slowest = limits.cruise;
  for (float along = 0.0f; along < course.Length(); along += 1.0f)
    slowest = std::min(slowest, course.SpeedAt(along));
  EXPECT_LE(slowest, ringSpeed * 1.1f);
  EXPECT_FLOAT_EQ(course.SpeedAt(course.Length()), 0.0f);
  EXPECT_LT(course.SpeedAt(course.Length() - 1.0f), 2.5f);
  // Braking for the stop never asks more than the plan's deceleration.
  const float before = course.SpeedAt(course.Length() - 20.0f);
  EXPECT_LE(before * before, 2.0f * limits.braking * 20.0f + 0.5f);

  // Following: progress grows along the course and the end is where the stop is.
  const float near = course.Track(Vec3(1.9f, 0.0f, 130.0f));
  const float later = course.Track(Vec3(1.7f, 0.0f, 150.0f));
  EXPECT_NEAR(near, 10.0f, 0.5f);
  EXPECT_NEAR(later - near, 20.0f, 0.5f);
  EXPECT_LT(course.Offset(), 0.2f);
  const Vec3 end = course.PointAt(course.Length());
  EXPECT_LT(engine::Distance(end, stop), 0.01f);
}

}  // namespace
