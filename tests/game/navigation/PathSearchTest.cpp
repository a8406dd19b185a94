// The shortest path: the cases the route and the director meet, and the fast search held to
// the reference re-sorting search, node for node and bit for bit, on many generated graphs.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "GraphFixture.h"
#include "game/navigation/ResortingPathOracle.h"

namespace nav_test {
namespace {

using game::ResortingPathOracle;

// Both searches agree on the nodes and on every bit of the length.
::testing::AssertionResult SameAsOracle(GraphWorld& w, GraphNode& start, GraphNode& end) {
  const PathAlgo fast = w.graph->GetShortestPath(&start, &end);
  const PathAlgo slow = ResortingPathOracle::GetShortestPath(w.graph->Nodes(), start, end);
  const bool sameNodes = fast.nodes() == slow.nodes();
  const bool sameLength =
      std::bit_cast<std::uint32_t>(fast.m_Length) == std::bit_cast<std::uint32_t>(slow.m_Length);
  if (sameNodes && sameLength) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "from " << start.Object().Name() << " to " << end.Object().Name() << ": fast ["
         << Names(fast) << "] " << fast.length() << ", reference [" << Names(slow) << "] "
         << slow.length();
}

TEST(PathSearchTest, CornerCasesGiveTheReferenceResults) {
  struct Case {
    const char* what;
    bool dOrderedBeforeB;  // the square's list order
    const char* from;
    const char* to;
    const char* nodes;
    float length;
  };
  // A square A-B-C-D-A with sides of 10, an island E-F cut off from it, G linked from A but
  // not in the node list, H in no list and linked to nothing.
  const Case cases[] = {
      {"equal ways: B comes first in the list", false, "A", "C", "A B C", 20.0f},
      {"equal ways: D comes first in the list", true, "A", "C", "A D C", 20.0f},
      {"a neighbour", false, "A", "B", "A B", 10.0f},
      {"the same node, not measured", false, "A", "A", "A", 0.0f},
      {"a target cut off", false, "A", "E", "E", 0.0f},
      {"a target outside the list", false, "A", "G", "", 0.0f},
      {"a start outside the list", false, "H", "C", "C", 0.0f},
      {"a start outside the list, target outside too", false, "H", "G", "", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphWorld w;
    GraphNode& a = w.Node("A", Vec3(0, 0, 0));
    GraphNode* b = nullptr;
    GraphNode* d = nullptr;
    if (c.dOrderedBeforeB) {
      d = &w.Node("D", Vec3(0, 0, 10));
      b = &w.Node("B", Vec3(10, 0, 0));
    } else {
      b = &w.Node("B", Vec3(10, 0, 0));
      d = &w.Node("D", Vec3(0, 0, 10));
    }
    GraphNode& cNode = w.Node("C", Vec3(10, 0, 10));
    GraphNode& e = w.Node("E", Vec3(50, 0, 0));
    GraphNode& f = w.Node("F", Vec3(60, 0, 0));
    GraphNode& g = w.Node("G", Vec3(-10, 0, 0), false);
    GraphNode& h = w.Node("H", Vec3(-20, 0, 0), false);
    GraphWorld::TwoWay(a, *b);
    GraphWorld::TwoWay(*b, cNode);
    GraphWorld::TwoWay(cNode, *d);
    GraphWorld::TwoWay(*d, a);
    GraphWorld::TwoWay(e, f);
    GraphWorld::OneWay(a, g);

    auto named = [&](const std::string& name) -> GraphNode& {
      return *w.World().Find(name)->GetComponent<GraphNode>();
    };
    GraphNode& from = named(c.from);
    GraphNode& to = named(c.to);
    const PathAlgo path = w.graph->GetShortestPath(&from, &to);
    EXPECT_EQ(Names(path), c.nodes);
    EXPECT_FLOAT_EQ(path.length(), c.length);
    EXPECT_TRUE(SameAsOracle(w, from, to));
    (void)h;
  }
}

TEST(PathSearchTest, MissingEndsAreInvalidArguments) {
  GraphWorld w;
  GraphNode& a = w.Node("A", Vec3(0));
  EXPECT_THROW(w.graph->GetShortestPath(nullptr, &a), std::invalid_argument);
  EXPECT_THROW(w.graph->GetShortestPath(&a, nullptr), std::invalid_argument);
}

// Generated graphs built to tie: grids and ladders of equal squares with shuffled node lists
// and link orders, and small random graphs on a few integer points (many equal and zero
// distances, one-way and repeated links, self links), with nodes left out of the list,
// nodes destroyed and nodes moved between queries.
class GraphGenerator {
 public:
  explicit GraphGenerator(unsigned seed) : rng_(seed) {}

  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    std::shuffle(items.begin(), items.end(), rng_);
  }

  // The nodes made, listed or not, in the order made; the list order is shuffled.
  std::vector<GraphNode*> Build(GraphWorld& w, int kind) {
    std::vector<Vec3> at;
    std::vector<std::vector<int>> links;
    if (kind < 2) {
      const int width = kind == 0 ? Draw(2, 7) : 2;
      const int depth = Draw(2, 8);
      const float side = Chance(0.5) ? 1.0f : 7.5f;
      for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x)
          at.emplace_back(static_cast<float>(x) * side, 0.0f, static_cast<float>(z) * side);
      }
      links.resize(at.size());
      for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
          const int i = z * width + x;
          auto both = [&](int j) {
            links[static_cast<std::size_t>(i)].push_back(j);
            links[static_cast<std::size_t>(j)].push_back(i);
          };
          if (x + 1 < width) both(i + 1);
          if (z + 1 < depth) both(i + width);
        }
      }
      for (auto& list : links) Shuffle(list);
    } else {
      // Flat and dense: long links reach nodes first, shorter routes improve them later,
      // and mirror-image points tie, so that histories tie deep.
      const bool flat = kind == 3;
      const int count = flat ? Draw(8, 60) : Draw(2, 40);
      for (int i = 0; i < count; ++i) {
        at.emplace_back(static_cast<float>(Draw(0, flat ? 4 : 3)),
                        flat ? 0.0f : static_cast<float>(Draw(0, 1)),
                        static_cast<float>(Draw(0, flat ? 4 : 3)));
      }
      links.resize(at.size());
      for (auto& list : links) {
        const int degree = Draw(0, flat ? 8 : 4);
        for (int k = 0; k < degree; ++k) list.push_back(Draw(0, count - 1));
      }
    }
    std::vector<GraphNode*> nodes;
    for (std::size_t i = 0; i < at.size(); ++i) {
      // Names repeat, as lane points' names do across lanes.
      nodes.push_back(&w.Node(std::to_string(i % 5), at[i], false));
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
      for (const int j : links[i]) nodes[i]->AddConnection(*nodes[static_cast<std::size_t>(j)]);
    }
    std::vector<GraphNode*> listed = nodes;
    Shuffle(listed);
    for (GraphNode* node : listed) {
      if (!Chance(0.1)) w.graph->SetNode(node);
    }
    return nodes;
  }

 private:
  std::mt19937 rng_;
};

TEST(PathSearchTest, FastSearchTakesTheReferenceRouteOnGeneratedGraphs) {
  GraphGenerator gen(20261222);
  int compared = 0;
  for (int round = 0; round < 800; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GraphWorld w;
    std::vector<GraphNode*> nodes = gen.Build(w, round % 4);
    auto query = [&](int pairs) {
      for (int q = 0; q < pairs; ++q) {
        GraphNode* from =
            nodes[static_cast<std::size_t>(gen.Draw(0, static_cast<int>(nodes.size()) - 1))];
        GraphNode* to =
            nodes[static_cast<std::size_t>(gen.Draw(0, static_cast<int>(nodes.size()) - 1))];
        if (from == nullptr || to == nullptr) continue;
        ASSERT_TRUE(SameAsOracle(w, *from, *to));
        ++compared;
      }
    };
    query(12);
    // The graph changes under the search: it must see it.
    if (gen.Chance(0.5)) {
      GraphNode* moved =
          nodes[static_cast<std::size_t>(gen.Draw(0, static_cast<int>(nodes.size()) - 1))];
      moved->GetTransform().Position(Vec3(static_cast<float>(gen.Draw(0, 3)), 0.0f, 0.0f));
    }
    if (gen.Chance(0.5)) {
      GraphNode* from = nodes.front();
      from->AddConnection(*nodes.back());
    }
    if (gen.Chance(0.3) && nodes.size() > 2) {
      const std::size_t gone =
          static_cast<std::size_t>(gen.Draw(0, static_cast<int>(nodes.size()) - 1));
      nodes[gone]->Object().Destroy();
      w.engine->RunFrame(0.02f);
      nodes[gone] = nullptr;
    }
    query(12);
  }
  EXPECT_GT(compared, 10000);
}

TEST(PathSearchTest, DrawingAndGrowingTheListAfterAQueryIsSeen) {
  GraphWorld w;
  GraphNode& a = w.Node("A", Vec3(0, 0, 0));
  GraphNode& b = w.Node("B", Vec3(10, 0, 0));
  GraphNode& c = w.Node("C", Vec3(20, 0, 0), false);
  GraphWorld::TwoWay(a, b);
  GraphWorld::TwoWay(b, c);
  EXPECT_EQ(Names(w.graph->GetShortestPath(&a, &c)), "");
  w.graph->SetNode(&c);
  w.graph->SetNode(&c);
  EXPECT_EQ(w.graph->Nodes().size(), 3u);
  const PathAlgo path = w.graph->GetShortestPath(&a, &c);
  EXPECT_EQ(Names(path), "A B C");
  EXPECT_FLOAT_EQ(path.length(), 20.0f);
}

}  // namespace
}  // namespace nav_test
