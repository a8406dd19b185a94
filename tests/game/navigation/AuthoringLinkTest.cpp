// Road-graph authoring: naming the lane paths and their points, linking lanes and their
// ends to roundabouts, clearing, on a scene and on a map held in memory alike.

#include <fmt/format.h>

#include <random>
#include <utility>

#include "GraphFixture.h"
#include "game/navigation/GraphPath.h"
#include "game/navigation/GraphSortPaths.h"
#include "game/navigation/GraphSortWays.h"
#include "game/navigation/RoadMapGraph.h"
#include "game/scenes/CityMap.h"

namespace nav_test {
namespace {

using game::CityMap;
using game::GraphPath;
using game::GraphSortPaths;
using game::RoadMapGraph;

// The name is what the object is called before sorting, so it may be stale; sorting replaces it
// with the point's number.
struct Point {
  std::string name;
  Vec3 at;
};

struct AuthoringWorld : GraphWorld {
  AuthoringWorld() {
    // The parent is not handed to the graph here: AddWayNodesToNode has to find the sorter in the
    // scene by itself.
    paths = &World().CreateObject("Lanes");
    sort = &paths->AddComponent<GraphSortPaths>();
  }
  // A lane path with its points as children, in order.
  SceneObject& Lane(const std::string& name, const std::vector<Point>& points) {
    SceneObject& lane = World().CreateObject(name, paths);
    lane.AddComponent<GraphPath>();
    // Child order is what numbers the points, so they must be created in driving order.
    for (const Point& p : points) Node(p.name, p.at, true, NodeType::LanePoint, &lane);
    return lane;
  }
  GraphNode& Roundabout(const std::string& name, Vec3 at) {
    return Node(name, at, true, NodeType::Roundabout);
  }
  // Looks a point up by its place, since sorting changes the names. The child must carry a
  // GraphNode, as the result is dereferenced unchecked.
  static GraphNode& PointOf(SceneObject& lane, std::size_t i) {
    return *lane.Child(i).GetComponent<GraphNode>();
  }

  // Plain pointers into the scene, which owns both objects; they are good only as long as this
  // world.
  SceneObject* paths = nullptr;
  GraphSortPaths* sort = nullptr;
};

// "1 > 2" style: a node's links by name; "-" for none.
std::string Links(const GraphNode& node) {
  std::string text;
  for (const auto& link : node.NodeConnections()) {
    if (!text.empty()) text += ' ';
    const GraphNode* linked = link.Get();
    // A link whose node is gone prints as "?", so it cannot be mistaken for a node without links.
    text += linked != nullptr ? linked->Object().Name() : std::string("?");
  }
  return text.empty() ? "-" : text;
}
// Sets only what an author would give. Neighbours, links and end flags keep their defaults until
// Link fills them in.
CityMap::Node MapNode(std::string name, CityMap::NodeKind kind, Vec3 at) {
  CityMap::Node node;
  node.name = std::move(name);
  node.type = kind;
  node.position = at;
  return node;
}

std::string NameOf(const GraphNode* node) { return node != nullptr ? node->Object().Name() : "-"; }

// Each point is renamed and then linked before the next one has its turn. Point 1 looks for "2"
// while that is still "B" and finds nothing; B becomes "2" and finds "1" behind it; C becomes "3"
// and finds "2". So the first run links backwards only, and the second, with the names in place,
// links both ways.
TEST(AuthoringLinkTest, FirstRunFindsOnlyNamesAlreadyGivenAndASecondRunLinksAll) {
  AuthoringWorld w;
  SceneObject& lane =
      w.Lane("Old Name", {{"A", Vec3(0, 0, 0)}, {"B", Vec3(10, 0, 0)}, {"C", Vec3(20, 0, 0)}});
  w.graph->AddWayNodesToNode();
  EXPECT_EQ(w.graph->SortPaths(), w.sort) << "found in the scene and remembered";
  EXPECT_EQ(lane.Name(), "Path-1");
  GraphNode& n1 = AuthoringWorld::PointOf(lane, 0);
  GraphNode& n2 = AuthoringWorld::PointOf(lane, 1);
  GraphNode& n3 = AuthoringWorld::PointOf(lane, 2);
  EXPECT_EQ(NameOf(&n1) + NameOf(&n2) + NameOf(&n3), "123");
  EXPECT_EQ(NameOf(n1.NextNode()), "-") << "B was still B when point 1 looked for 2";
  EXPECT_EQ(NameOf(n2.PreviousNode()), "1");
  EXPECT_EQ(NameOf(n2.NextNode()), "-");
  EXPECT_EQ(NameOf(n3.PreviousNode()), "2");
  EXPECT_EQ(Links(n1) + "|" + Links(n2) + "|" + Links(n3), "-|1|2");
  // The end flags come from the place in the lane and not from names, so they are right after the
  // first run.
  EXPECT_TRUE(n1.FirstNode() && !n1.LastNode());
  EXPECT_TRUE(!n2.FirstNode() && !n2.LastNode());
  EXPECT_TRUE(!n3.FirstNode() && n3.LastNode());

  w.graph->AddWayNodesToNode();
  EXPECT_EQ(Links(n1) + "|" + Links(n2) + "|" + Links(n3), "2|1 3|2");
}

TEST(AuthoringLinkTest, ALaneChildWithoutARoadNodeIsLeftOutAndSaidSo) {
  AuthoringWorld w;
  SceneObject& lane = w.Lane("Lane", {{"A", Vec3(0, 0, 0)}});
  w.World().CreateObject("Sign", &lane);
  w.Node("B", Vec3(10, 0, 0), true, NodeType::LanePoint, &lane);
  engine::Console::Clear();
  w.sort->AddNodesToNode();
  w.sort->AddNodesToNode();
  EXPECT_TRUE(engine::Console::Contains("Sign"));
  EXPECT_EQ(lane.Child(1).Name(), "Sign");
  // The sign is skipped in the count as well: B is the third child but the second road node, so it
  // becomes "2" and can be linked to "1".
  EXPECT_EQ(lane.Child(2).Name(), "2");
  EXPECT_EQ(Links(AuthoringWorld::PointOf(lane, 0)), "2");

  // No lane-path parent at all: said, nothing else.
  GraphWorld bare;
  // Cleared first, so that the text found below can only come from this world's call.
  engine::Console::Clear();
  bare.graph->AddWayNodesToNode();
  EXPECT_TRUE(engine::Console::Contains("no lane paths"));
}

struct EndsCase {
  const char* what;
  std::vector<Point> points;
  std::vector<Point> roundabouts;  // in scene order
  std::vector<std::string>
      expected;  // each point: "previous next | links", then each roundabout's links
};

// The reach is under 50 units. A roundabout near the first point becomes its previous node, one
// near the last point its next node, and the roundabout gets a link back to the point.
TEST(AuthoringLinkTest, LaneEndsTieToTheRoundaboutsWithinReach) {
  // In the third row the first point is 49.9 from R and ties, while the last is 120 - 70 = 50 from
  // S and does not. In the last row R and S are both 20 from point 1: the point keeps S, the later
  // one, yet both roundabouts hold a link to it.
  const EndsCase cases[] = {
      {"first point 30 units from a roundabout",
       {{"1", Vec3(30, 0, 0)}, {"2", Vec3(40, 0, 0)}, {"3", Vec3(50, 0, 0)}},
       {{"R", Vec3(0, 0, 0)}},
       {"R 2 | R 2", "1 3 | 1 3", "2 - | 2", "1"}},
      {"both ends beyond 50 units",
       {{"1", Vec3(60, 0, 0)}, {"2", Vec3(70, 0, 0)}},
       {{"R", Vec3(0, 0, 0)}, {"S", Vec3(130, 0, 0)}},
       {"- 2 | 2", "1 - | 1", "-", "-"}},
      {"49.9 units in, 50 out",
       {{"1", Vec3(49.9f, 0, 0)}, {"2", Vec3(60, 0, 0)}, {"3", Vec3(70, 0, 0)}},
       {{"R", Vec3(0, 0, 0)}, {"S", Vec3(120, 0, 0)}},
       {"R 2 | R 2", "1 3 | 1 3", "2 - | 2", "1", "-"}},
      {"a one-point lane by a roundabout: first, not last",
       {{"1", Vec3(10, 0, 0)}},
       {{"R", Vec3(0, 0, 0)}},
       {"R R | R", "1"}},
      {"last point by a roundabout, two roundabouts at the first: the last in order wins",
       {{"1", Vec3(0, 0, 0)}, {"2", Vec3(60, 0, 0)}},
       {{"R", Vec3(-20, 0, 0)}, {"S", Vec3(0, 0, -20)}, {"T", Vec3(90, 0, 0)}},
       {"S 2 | S 2", "1 T | 1 T", "1", "1", "2"}},
  };
  for (const EndsCase& c : cases) {
    SCOPED_TRACE(c.what);
    AuthoringWorld w;
    std::vector<GraphNode*> roundabouts;
    // Created in the listed order, because the scene order decides which of two roundabouts within
    // reach a point keeps.
    for (const Point& r : c.roundabouts) roundabouts.push_back(&w.Roundabout(r.name, r.at));
    SceneObject& lane = w.Lane("Lane", c.points);
    // Twice, so that the neighbours are found by their names.
    w.sort->AddNodesToNode();
    // The repeat must not pile up links either: a tie added twice would give "R R 2" instead of "R
    // 2".
    w.sort->AddNodesToNode();
    std::vector<std::string> got;
    for (std::size_t i = 0; i < lane.ChildCount(); ++i) {
      GraphNode& n = AuthoringWorld::PointOf(lane, i);
      got.push_back(NameOf(n.PreviousNode()) + " " + NameOf(n.NextNode()) + " | " + Links(n));
    }
    for (const GraphNode* r : roundabouts) got.push_back(Links(*r));
    EXPECT_EQ(got, c.expected);
    // A lone point is both ends of its lane, but it counts as the first only.
    if (c.points.size() == 1) {
      EXPECT_TRUE(AuthoringWorld::PointOf(lane, 0).FirstNode());
      EXPECT_FALSE(AuthoringWorld::PointOf(lane, 0).LastNode());
    }
  }
}

TEST(AuthoringLinkTest, HandAuthoredNodesKeepTheirLinksAndClearingEmptiesEveryNode) {
  AuthoringWorld w;
  GraphNode& r = w.Roundabout("R", Vec3(0, 0, 0));
  SceneObject& lane = w.Lane("Lane", {{"1", Vec3(10, 0, 0)}, {"2", Vec3(80, 0, 0)}});
  GraphNode& special = AuthoringWorld::PointOf(lane, 1);
  // Marks the point as authored by hand: sorting then leaves its connections alone but still sets
  // its previous and next nodes.
  special.nodeType = NodeType::None;
  GraphNode& elsewhere = w.Node("Elsewhere", Vec3(500, 0, 0));
  special.AddConnection(elsewhere);
  w.sort->AddNodesToNode();
  w.sort->AddNodesToNode();
  EXPECT_EQ(Links(special), "Elsewhere");
  EXPECT_EQ(NameOf(special.PreviousNode()), "1") << "its lane links are still set";
  EXPECT_EQ(Links(r), "1");

  using Clear = void (*)(AuthoringWorld&, SceneObject&);
  // Three ways in with one result: even clearing a single lane path empties every node of the
  // graph, those outside the lane included.
  const std::pair<const char*, Clear> clears[] = {
      {"the graph", [](AuthoringWorld& world, SceneObject&) { world.graph->ClearNodesFromNode(); }},
      {"the lane paths' parent",
       [](AuthoringWorld& world, SceneObject&) { world.sort->ClearNodesToNode(); }},
      {"one lane path",
       [](AuthoringWorld&, SceneObject& path) { path.GetComponent<GraphPath>()->ClearNodes(); }},
  };
  for (const auto& [what, clear] : clears) {
    SCOPED_TRACE(what);
    // Links the lane again because the previous clear emptied it. The extra link on Elsewhere,
    // which lies in no lane, shows whether the clear goes beyond the lanes.
    w.sort->AddNodesToNode();
    elsewhere.AddConnection(r);
    clear(w, lane);
    for (const auto& ref : w.graph->Nodes()) {
      const GraphNode& node = Live(ref);
      EXPECT_EQ(Links(node), "-") << node.Object().Name();
      EXPECT_EQ(node.PreviousNode(), nullptr);
      EXPECT_EQ(node.NextNode(), nullptr);
    }
  }
}

TEST(AuthoringLinkTest, ChildrenAreNamedInOrderWithTheirPrefix) {
  AuthoringWorld w;
  w.Lane("Path-2", {});
  w.Lane("Path-1", {});
  // Unlike a lane's child without a road node, a child without a GraphPath is still counted and
  // renamed here.
  w.World().CreateObject("Not a lane", w.paths);
  w.sort->AddNodesToNode();
  EXPECT_EQ(w.paths->Child(0).Name(), "Path-1");
  EXPECT_EQ(w.paths->Child(1).Name(), "Path-2");
  EXPECT_EQ(w.paths->Child(2).Name(), "Path-3");

  SceneObject& ways = w.World().CreateObject("Ways");
  auto& sortWays = ways.AddComponent<game::GraphSortWays>();
  // "x" is renamed to "Way-1" while the second child still has that name, so a passing duplicate
  // must not disturb the numbering.
  for (const char* name : {"x", "Way-1", "Way-9"}) w.World().CreateObject(name, &ways);
  sortWays.SortWays();
  EXPECT_EQ(ways.Child(0).Name() + ways.Child(1).Name() + ways.Child(2).Name(), "Way-1Way-2Way-3");
}

// The same layout as a scene and as a map: stale names, one-point lanes, roundabouts by
// some ends. Both link alike, and the map's routes are the scene graph's.
TEST(AuthoringLinkTest, MapAndSceneLinkAlikeAndRouteAlike) {
  // The fixed seed repeats the same layouts on every run with one standard library; how the
  // distribution turns the numbers into draws may differ in another.
  std::mt19937 rng(7);
  auto draw = [&rng](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    AuthoringWorld w;
    CityMap map;
    const int roundabouts = draw(1, 3);
    for (int r = 0; r < roundabouts; ++r) {
      // Places lie on a grid of 40 units, less than the reach of 50, so a lane end often has
      // several roundabouts to choose from, sometimes on the same spot.
      const Vec3 at(static_cast<float>(draw(0, 4) * 40), 0, static_cast<float>(draw(0, 4) * 40));
      w.Roundabout(fmt::format("R{}", r), at);
      map.nodes.push_back(MapNode(fmt::format("R{}", r), CityMap::NodeKind::Roundabout, at));
    }
    const int lanes = draw(1, 4);
    for (int l = 0; l < lanes; ++l) {
      std::vector<Point> points;
      CityMap::Lane mapLane{fmt::format("lane {}", l), {}};
      Vec3 at(static_cast<float>(draw(0, 160)), 0, static_cast<float>(draw(0, 160)));
      const int count = draw(1, 6);
      for (int p = 0; p < count; ++p) {
        // Stale names: numbers out of order, repeats and words.
        const std::string name = draw(0, 2) == 0 ? "old" : std::to_string(draw(0, count + 1));
        points.push_back({name, at});
        // Taken before the push below, so the size is the index the new node is about to get.
        mapLane.nodes.push_back(static_cast<int>(map.nodes.size()));
        map.nodes.push_back(MapNode(name, CityMap::NodeKind::LanePoint, at));
        // Each point moves at least 5 units along z, so two points of a lane never coincide.
        at += Vec3(static_cast<float>(draw(-12, 12)), 0, static_cast<float>(draw(5, 15)));
      }
      w.Lane(mapLane.name, points);
      map.lanes.push_back(mapLane);
    }
    // The limit is drawn anew at every test of the condition: run 0 always passes, run 1 passes
    // when a 2 comes up, and run 2 never does. That makes one or two runs, the same number for the
    // scene and the map.
    for (int run = 0; run < draw(1, 2); ++run) {
      w.sort->AddNodesToNode();
      RoadMapGraph<CityMap>::Link(map);
    }
    // The scene lists its nodes in the map's order: roundabouts first, then lane by lane.
    const auto& nodes = w.graph->Nodes();
    ASSERT_EQ(nodes.size(), map.nodes.size());
    // Turns a scene node into its index in the list so that it can be compared with the map's
    // integers; -1 stands for no node on both sides.
    auto sceneIndex = [&nodes](const GraphNode* node) {
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].Get() == node) return static_cast<int>(i);
      }
      return -1;
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const GraphNode& node = Live(nodes[i]);
      const CityMap::Node& data = map.nodes[i];
      EXPECT_EQ(node.Object().Name(), data.name);
      EXPECT_EQ(sceneIndex(node.PreviousNode()), data.previous) << i;
      EXPECT_EQ(sceneIndex(node.NextNode()), data.next) << i;
      EXPECT_EQ(node.FirstNode(), data.firstNode) << i;
      EXPECT_EQ(node.LastNode(), data.lastNode) << i;
      std::vector<int> links;
      for (const auto& link : node.NodeConnections()) links.push_back(sceneIndex(link.Get()));
      // Compared as lists, so the links must also have been added in the same order.
      EXPECT_EQ(links, data.connections) << i;
    }
    for (std::size_t l = 0; l < map.lanes.size(); ++l) {
      EXPECT_EQ(w.paths->Child(l).Name(), map.lanes[l].name);
    }
    // Covers each ordered pair, a node to itself and pairs with no way between them included.
    // Three roundabouts and four lanes of six points make 27 nodes, or 729 routes in a round.
    for (std::size_t from = 0; from < nodes.size(); ++from) {
      for (std::size_t to = 0; to < nodes.size(); ++to) {
        const PathAlgo path = w.graph->GetShortestPath(nodes[from].Get(), nodes[to].Get());
        const game::RoadMapRoute route =
            RoadMapGraph<CityMap>::Route(map, static_cast<int>(from), static_cast<int>(to));
        std::vector<int> pathNodes;
        for (const auto& node : path.nodes()) pathNodes.push_back(sceneIndex(node.Get()));
        // ASSERT and not EXPECT, so that one wrong link stops the test instead of reporting
        // hundreds of routes.
        ASSERT_EQ(pathNodes, route.nodes);
        // Exact equality without a tolerance: both sides have to arrive at the very same number.
        ASSERT_EQ(path.length(), route.length);
        ASSERT_EQ(path.ToString(), route.text);
      }
    }
  }
}

}  // namespace
}  // namespace nav_test
