// Route tracking: which contact reports store a node and which make it the route's start.

#include "RouteFixture.h"

namespace nav_test {
namespace {

struct Report {
  char kind;  // 's': a contact report (enter or stay), 'x': the contact ends
  const char* node;
  const char* start;  // the start node afterwards, "-" for none
  int countPrev;      // NodeCountPrev afterwards
  std::size_t stored;
};

class RouteTrackingTest : public ::testing::Test {
 protected:
  RouteTrackingTest() {
    for (const char* name : {"A", "B", "C"}) world.Node(name, Vec3(0));
    twin = &world.Node("A", Vec3(50, 0, 0));  // another lane's node 'A'
    world.Bus(Vec3(0, 0, -100));
    world.engine.RunFrame(RouteWorld::kFrame);
  }
  engine::Collider& VolumeOf(const std::string& name) {
    if (name == "A'") return *twin->Object().GetComponent<engine::Collider>();
    return *world.World().Find(name)->GetComponent<engine::Collider>();
  }
  void Play(const std::vector<Report>& reports) {
    PlayerTransform& t = *world.tracker;
    for (std::size_t i = 0; i < reports.size(); ++i) {
      const Report& r = reports[i];
      SCOPED_TRACE(fmt::format("report {}: {} {}", i + 1, r.kind, r.node));
      engine::Collider& volume = VolumeOf(r.node);
      if (r.kind == 'x') {
        t.OnTriggerExit(volume);
      } else if (i % 2 == 0) {
        t.OnTriggerStay(volume);
      } else {
        t.OnTriggerEnter(volume);
      }
      const GraphNode* start = t.PlayerCurrentNode();
      EXPECT_EQ(start == nullptr ? "-" : start == twin ? "A'" : start->Object().Name(), r.start);
      EXPECT_EQ(t.NodeCountPrev, r.countPrev);
      EXPECT_EQ(t._collidingStates.size(), r.stored);
    }
  }

  RouteWorld world;
  GraphNode* twin = nullptr;
};

TEST_F(RouteTrackingTest, StartIsTakenAfterTheTouchingSetChangesWhileTwoOrMoreTouch) {
  world.tracker->IsPathNeeded(true);
  world.tracker->TargetNode(world.lane.back());
  Play({
      {'s', "A", "-", 0, 1},  // stored
      {'s', "A", "-", 0, 1},  // the same node again: not handled
      {'s', "B", "-", 0, 2},  // stored
      {'s', "A", "A", 2, 2},  // the set changed: A starts the route
      {'s', "B", "A", 2, 2},  // alternating reports change nothing
      {'s', "A", "A", 2, 2},
      {'s', "C", "A", 2, 3},  // a new node is stored ...
      {'s', "B", "B", 3, 3},  // ... and the next report starts the route
      {'s', "C", "B", 3, 3},
      {'x', "C", "B", -1, 2},   // a node leaves ...
      {'s', "A", "A", 2, 2},    // ... and the next report starts the route
      {'s', "A'", "A", 2, 2},   // a twin name counts as known
      {'x', "A'", "A", -1, 1},  // and its leaving takes A's entry
      {'s', "B", "B", 1, 1},
  });
}

TEST_F(RouteTrackingTest, WithoutATargetNoStartIsTakenButTheCountGoesOn) {
  world.tracker->IsPathNeeded(true);
  Play({
      {'s', "A", "-", 0, 1},
      {'s', "B", "-", 0, 2},
      {'s', "A", "-", 2, 2},
  });
}

TEST_F(RouteTrackingTest, GuidanceOffWipesTheContactsAndTheLineOnAnyReport) {
  PlayerTransform& t = *world.tracker;
  t.IsPathNeeded(true);
  t.TargetNode(world.lane.back());
  Play({{'s', "A", "-", 0, 1}, {'s', "B", "-", 0, 2}, {'s', "A", "A", 2, 2}});
  world.line->PositionCount(4);
  t.IsPathNeeded(false);
  // Any collider: here the bus's own body.
  t.OnTriggerStay(*world.bus->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(t._collidingStates.empty());
  EXPECT_EQ(t.NodeCountPrev, 0);
  EXPECT_EQ(world.line->PositionCount(), 0);
  EXPECT_EQ(t.PlayerCurrentNode(), world.lane[0]) << "the start node stays";
}

TEST_F(RouteTrackingTest, ClearDataForgetsContactsAndTargetButKeepsTheStart) {
  PlayerTransform& t = *world.tracker;
  t.IsPathNeeded(true);
  t.TargetNode(world.lane.back());
  Play({{'s', "A", "-", 0, 1}, {'s', "B", "-", 0, 2}, {'s', "A", "A", 2, 2}});
  t.ClearData();
  EXPECT_TRUE(t._collidingStates.empty());
  EXPECT_EQ(t.TargetNode(), nullptr);
  EXPECT_EQ(t.PrevNodeControl(), nullptr);
  EXPECT_EQ(t.PlayerCurrentNode(), world.lane[0]);
  EXPECT_EQ(t.NodeCountPrev, 2);

  // Set and remove by name: a dead entry counts as none.
  GraphNode& a = *world.lane[0];
  EXPECT_FALSE(t.SetStates(a));
  EXPECT_TRUE(t.SetStates(a));
  EXPECT_TRUE(t.RemoveState(*twin));
  EXPECT_FALSE(t.RemoveState(a));
}

}  // namespace
}  // namespace nav_test
