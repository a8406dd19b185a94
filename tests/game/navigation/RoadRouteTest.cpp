// The route on the road: the line it is laid along, redrawn with the route line from the same
// path, its chevrons fading ahead of the bus, and the distance left that the dashboard reads.

#include <algorithm>
#include <cmath>

#include "RouteFixture.h"
#include "engine/render/Mesh.h"
#include "game/navigation/RoadRoute.h"
#include "game/navigation/RoutePolyline.h"

namespace nav_test {
namespace {

using game::RoadRoute;
using game::RoutePolyline;

RoutePolyline Line(std::initializer_list<Vec3> points) {
  RoutePolyline line;
  for (const Vec3& p : points) line.Add(p);
  return line;
}

// The distance from `p` to the nearest segment of `line`, seen from above.
float GapTo(const RoutePolyline& line, Vec3 p) {
  const Vec3 on = line.PointAt(line.Project(p));
  return glm::length(engine::Vec2(p.x - on.x, p.z - on.z));
}

TEST(RoutePolylineTest, ProjectionFindsHowFarAlongAPositionLiesHeldToTheEnds) {
  const RoutePolyline bend = Line({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}});
  ASSERT_FLOAT_EQ(bend.Length(), 40.0f);
  struct Case {
    Vec3 at;
    float along;
    float remaining;
  };
  const Case cases[] = {
      {{1.5f, 2.0f, 10.0f}, 10.0f, 30.0f},  // beside the first leg, a bus's height up
      {{-3, 0, -5}, 0.0f, 45.0f},           // short of the start: the way to it counts
      {{10, 0, 23}, 30.0f, 10.0f},          // beside the second leg
      {{30, 0, 20}, 40.0f, 0.0f},           // past the end
      {{2, 0, 18}, 18.0f, 22.0f},           // inside the bend: nearer the first leg
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("at ({}, {}, {})", c.at.x, c.at.y, c.at.z));
    EXPECT_NEAR(bend.Project(c.at), c.along, 1e-4f);
    EXPECT_NEAR(bend.Remaining(c.at), c.remaining, 1e-4f);
  }
  EXPECT_FLOAT_EQ(Line({{0, 0, 200}}).Remaining({0, 1, 196}), 4.0f) << "a route of its last node";
  Vec3 heading;
  EXPECT_EQ(bend.PointAt(30.0f, &heading), Vec3(10, 0, 20));
  EXPECT_EQ(heading, Vec3(1, 0, 0));
}

TEST(RoutePolylineTest, TheSmoothedLinePassesThroughEveryCornerAndStaysCloseToTheLegs) {
  // A right-angle bend, then a short leg and a turn back: a uniform curve would swing wide
  // off the short leg.
  const RoutePolyline corners =
      Line({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {21.5f, 0, 21.5f}, {21.5f, 0, 41.5f}});
  RoutePolyline smooth;
  RoutePolyline::Smooth(corners, 2.0f, smooth);
  for (const Vec3& corner : corners.Points()) {
    const bool passed = std::any_of(smooth.Points().begin(), smooth.Points().end(),
                                    [&](Vec3 p) { return glm::length(p - corner) < 1e-3f; });
    EXPECT_TRUE(passed) << "misses the corner at (" << corner.x << ", " << corner.z << ")";
  }
  for (std::size_t i = 1; i < smooth.Size(); ++i) {
    EXPECT_LE(smooth.AlongAt(i) - smooth.AlongAt(i - 1), 3.0f) << "a gap at point " << i;
    EXPECT_LT(GapTo(corners, smooth.Points()[i]), 2.5f) << "strays off the legs at point " << i;
  }
}

// A lane of road nodes with the road route beside the route line, and the bus driving it.
struct RoadWorld : RouteWorld {
  RoadWorld() : RouteWorld(51) {  // nodes 1 .. 51, z = 0 .. 200
    route = &RoadRoute::Build(graph->Object(), 0);
    graph->roadRoute = route;
    Bus(Vec3(0, 0, -20));
    tracker->IsPathNeeded(true);
    tracker->TargetNode(lane.back());
  }
  float BusZ() const { return bus->GetTransform().Position().z; }
  RoadRoute* route = nullptr;
};

TEST(RoadRouteTest, IsLaidAlongThePathsNodesWhenTheLineIsRedrawnAndClearedWithIt) {
  RoadWorld w;
  constexpr float lift = RoadRoute::kLift;
  std::size_t seen = 0;
  int redraws = 0;
  Vec3 laidFrom(0.0f);
  w.Drive(10.0f, 9.0f, [&] {
    const RoutePolyline& nodes = w.route->NodeLine();
    if (w.graph->queries.size() == seen) {
      // Between redraws the route stays where it was laid.
      if (redraws > 0) EXPECT_EQ(nodes.Points().front(), laidFrom);
      return;
    }
    seen = w.graph->queries.size();
    ++redraws;
    SCOPED_TRACE(
        fmt::format("redraw from node {} at z {}", w.graph->queries.back().start, w.BusZ()));
    // The whole path, node for node, from the start node to the target, on the road.
    const int start = std::stoi(w.graph->queries.back().start);
    ASSERT_EQ(nodes.Size(), static_cast<std::size_t>(51 - start + 1));
    for (std::size_t i = 0; i < nodes.Size(); ++i) {
      const GraphNode& node = *w.lane[static_cast<std::size_t>(start - 1) + i];
      EXPECT_EQ(nodes.Points()[i], node.GetTransform().Position() + Vec3(0, lift, 0));
    }
    laidFrom = nodes.Points().front();
    // Chevrons all along it, on the lane, flat on the road.
    const float spacing = RoadRoute::kChevronSpacing;
    EXPECT_EQ(w.route->ChevronCount(),
              static_cast<std::size_t>((nodes.Length() - spacing * 0.5f) / spacing) + 1);
    for (const Vec3& v : w.route->RibbonMesh()->Vertices()) {
      ASSERT_FLOAT_EQ(v.y, lift);
      ASSERT_LE(std::abs(v.x), RoadRoute::kWidth * 0.5f + 1e-4f);
    }
  });
  EXPECT_GE(redraws, 3);

  // Guidance off: the next contact clears the line, and the road route with it.
  w.tracker->IsPathNeeded(false);
  w.Drive(10.0f, 0.1f);
  EXPECT_EQ(w.line->PositionCount(), 0);
  EXPECT_FALSE(w.route->Shown());
  EXPECT_TRUE(w.route->RibbonMesh()->Indices().empty());
  EXPECT_EQ(w.route->RemainingDistance(), 0.0f);
}

TEST(RoadRouteTest, TheDistanceLeftFallsEveryFrameToAFewMetresAndTheFadeFollowsTheBus) {
  RoadWorld w;
  w.Drive(10.0f, 2.5f);
  ASSERT_TRUE(w.route->Shown()) << "no route drawn";
  float previous = w.route->RemainingDistance();
  float slowest = 1e9f;
  // On to 4 m short of the target node, a frame at a time.
  while (w.BusZ() < 196.0f - 1e-3f) {
    w.Drive(10.0f, RouteWorld::kFrame);
    const float left = w.route->RemainingDistance();
    EXPECT_NEAR(left, 200.0f - w.BusZ(), 1e-3f) << "at z " << w.BusZ();
    slowest = std::min(slowest, previous - left);
    previous = left;
  }
  // Standing there, the route is redrawn from the last nodes.
  w.engine.RunFor(2.5f, RouteWorld::kFrame);
  EXPECT_GT(slowest, 0.19f) << "the distance did not fall with every frame's 0.2 m";
  EXPECT_NEAR(w.route->RemainingDistance(), 4.0f, 0.25f) << "the bay is a few metres ahead";

  // Back along the lane, with a route laid: behind the bus nothing, ahead fading out.
  w.bus->GetTransform().Position(Vec3(0, 0, 40));
  w.engine.RunFrame(RouteWorld::kFrame);
  const float busAlong = w.route->CentreLine().Project(w.bus->GetTransform().Position());
  float last = 1.0f;
  bool nearAhead = false;
  for (std::size_t i = 0; i < w.route->ChevronCount(); ++i) {
    const float ahead = w.route->ChevronAlong(i) - busAlong;
    const float opacity = w.route->ChevronOpacity(i);
    SCOPED_TRACE(fmt::format("chevron {} at {} m ahead", i, ahead));
    if (ahead < 0.0f || ahead >= RoadRoute::kFadeLength) {
      EXPECT_EQ(opacity, 0.0f);
      continue;
    }
    EXPECT_LE(opacity, last);
    EXPECT_GT(opacity, 0.0f);
    last = opacity;
    if (ahead < 5.0f) nearAhead = nearAhead || opacity > 0.95f;
  }
  EXPECT_TRUE(nearAhead) << "the road just ahead of the bus is not clearly marked";
}

}  // namespace
}  // namespace nav_test
