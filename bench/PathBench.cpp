// Shortest-path queries on road graphs: the navigation graph's search, the game's reference
// re-sorting search (up to 10^4 nodes: it costs V^2 log V) and Boost Graph Library's
// Dijkstra, stopping at the target, on the same graphs and the same endpoints. Every query
// checks its result against the navigation graph's: the same length (Boost) and the same
// nodes and length (the reference).
//
// The graphs: road grids of 10^3, 10^4 and 10^5 nodes (10 m blocks, each node shifted up to
// 1.5 m, links both ways to the four neighbours), and the city map when it is there.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/NavigationGraph.h"
#include "game/navigation/ResortingPathOracle.h"
#include "game/navigation/RoadDistance.h"
#include "game/navigation/RoadGraph.h"
#include "game/navigation/ShortestPathSearch.h"
#include "game/scenes/CityMapFile.h"
#include "game/scenes/CityRoadGraph.h"

namespace {

using game::GraphNode;
using game::NavigationGraph;
using game::PathAlgo;

// Routes drawn for each graph. The benchmarks cycle through them, so the 65th query is the first
// one again.
constexpr int kPairs = 64;
// Cannot clash with a grid, since grids are keyed by their node count.
constexpr int kCity = 0;  // the benchmark argument that stands for the city map

// The property stored on each Boost edge; Dijkstra reads its weights through &Edge::length.
struct Edge {
  float length;
};
using BoostGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Edge>;

// The endpoints are held twice: as pointers for the navigation graph and the reference search, and
// as positions in Road::nodes for the compact and Boost graphs.
struct Query {
  GraphNode* start;
  GraphNode* end;
  int startIndex;
  int endIndex;
  PathAlgo expected;  // the navigation graph's answer
};

// One graph with its endpoints, built once for the whole run.
struct Road {
  // Owns the scene in which graph and nodes live, so those raw pointers are good only as long as
  // it is. Being on the heap, the engine keeps its address when a Road is moved into the map in
  // RoadFor.
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  NavigationGraph* graph = nullptr;
  std::vector<GraphNode*> nodes;
  std::unique_ptr<BoostGraph> boost;
  game::RoadGraph compact;
  std::vector<Query> queries;
  // Set at the end of Finish; it stays false when the city map file does not exist, and Ready then
  // skips the benchmark.
  bool ok = false;

  // Copies the linked nodes into the Boost and compact graphs, then draws the queries and records
  // the expected answers. Graph and nodes must be filled in and linked beforehand. A node has the
  // same number, its position in nodes, in both copies, which lets one Query serve them all.
  void Finish(std::mt19937& rng) {
    std::unordered_map<const GraphNode*, int> index;
    for (std::size_t i = 0; i < nodes.size(); ++i) index.emplace(nodes[i], static_cast<int>(i));
    std::vector<std::pair<int, int>> edges;
    std::vector<Edge> lengths;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      for (const auto& link : nodes[i]->NodeConnections()) {
        const auto target = index.find(link.Get());
        // Links to nodes outside the list have no number and are left out; the compact graph below
        // drops the same ones, so both copies hold the same edges.
        if (target == index.end()) continue;
        edges.emplace_back(static_cast<int>(i), target->second);
        lengths.push_back({game::RoadDistance(*nodes[i], *link.Get())});
      }
    }
    compact.Start(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      compact.AddNode(nodes[i]->GetTransform().Position());
      for (const auto& link : nodes[i]->NodeConnections()) {
        const auto target = index.find(link.Get());
        // AddLink takes only the target, so a node's links have to follow directly after its own
        // AddNode.
        if (target != index.end()) compact.AddLink(target->second);
      }
    }
    compact.Finish();
    // The constructor goes over the edges more than once, hence the stored vectors rather than a
    // one-time stream. Entry i of lengths belongs to entry i of edges.
    boost = std::make_unique<BoostGraph>(boost::edges_are_unsorted_multi_pass, edges.begin(),
                                         edges.end(), lengths.begin(), nodes.size());
    std::uniform_int_distribution<int> draw(0, static_cast<int>(nodes.size()) - 1);
    // Ends only when kPairs routes are found, so the graph must have different nodes that are
    // joined by a path.
    while (queries.size() < kPairs) {
      const int from = draw(rng);
      const int to = draw(rng);
      PathAlgo path = graph->GetShortestPath(nodes[static_cast<std::size_t>(from)],
                                             nodes[static_cast<std::size_t>(to)]);
      if (from == to || path.nodes().size() < 2) continue;  // keep routes that go somewhere
      queries.push_back({nodes[static_cast<std::size_t>(from)], nodes[static_cast<std::size_t>(to)],
                         from, to, std::move(path)});
    }
    ok = true;
  }
};

// The width picks the shape: 1000 nodes make 40 by 25, 10000 make 100 by 100, and 100000 make 400
// by 250. Another count would get width 400 and must be a multiple of it to come out whole.
Road BuildGrid(int count) {
  const int width = count == 1000 ? 40 : count == 10000 ? 100 : 400;
  const int depth = count / width;
  Road road;
  engine::Scene& scene = road.engine->ActiveScene();
  road.graph = &scene.CreateObject("Road Graph").AddComponent<NavigationGraph>();
  // Seeded with the count, so a binary builds the same grid each time. Finish goes on drawing from
  // the same generator, so a change to the jitter draws changes the endpoints as well.
  std::mt19937 rng(static_cast<unsigned>(count));
  std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
  for (int z = 0; z < depth; ++z) {
    for (int x = 0; x < width; ++x) {
      engine::SceneObject& object = scene.CreateObject(fmt::format("{}", x + 1));
      object.GetTransform().Position(engine::Vec3(10.0f * static_cast<float>(x) + jitter(rng), 0.0f,
                                                  10.0f * static_cast<float>(z) + jitter(rng)));
      road.nodes.push_back(&object.AddComponent<GraphNode>());
    }
  }
  // Rows are stored one after another: with width 40, the node at x = 3, z = 2 has index 83.
  auto at = [&](int x, int z) -> GraphNode& {
    const auto row = static_cast<std::size_t>(z) * static_cast<std::size_t>(width);
    return *road.nodes[row + static_cast<std::size_t>(x)];
  };
  for (int z = 0; z < depth; ++z) {
    for (int x = 0; x < width; ++x) {
      GraphNode& node = at(x, z);
      // Each node adds only its own outgoing links; the neighbour adds the way back on its turn. A
      // corner ends up with two links, an inner node with four.
      if (x > 0) node.AddConnection(at(x - 1, z));
      if (x + 1 < width) node.AddConnection(at(x + 1, z));
      if (z > 0) node.AddConnection(at(x, z - 1));
      if (z + 1 < depth) node.AddConnection(at(x, z + 1));
    }
  }
  // The nodes must be registered before Finish, which asks the graph for routes.
  for (GraphNode* node : road.nodes) road.graph->SetNode(node);
  road.Finish(rng);
  return road;
}

Road BuildCity() {
  Road road;
  const std::filesystem::path file =
      std::filesystem::path(QUARROWEN_CONTENT_DIR) / "maps/city.json";
  if (!std::filesystem::exists(file)) return road;
  const game::CityMap map = game::CityMapFile::Load(file);
  engine::SceneObject& parent = road.engine->ActiveScene().CreateObject("City");
  game::CityRoadGraph::Built built = game::CityRoadGraph::Build(parent, map);
  road.graph = built.graph;
  road.nodes = built.nodes;
  std::mt19937 rng(7);
  road.Finish(rng);
  return road;
}

// Builds a graph on first request and keeps it for the rest of the run, so repeated calls of a
// benchmark and the different searches share one graph and its queries. The returned reference
// stays valid because std::map does not move its entries when others are added.
Road& RoadFor(int count) {
  static std::map<int, Road> roads;
  auto found = roads.find(count);
  if (found == roads.end()) {
    found = roads.emplace(count, count == kCity ? BuildCity() : BuildGrid(count)).first;
  }
  return found->second;
}

// Must be asked before the queries are used: a Road that was not finished has none, and the
// benchmarks take q modulo their number.
bool Ready(benchmark::State& state, Road& road) {
  if (road.ok) return true;
  state.SkipWithError("no city map (content/maps/city.json)");
  return false;
}

// Shows the real node count, which the argument 0 for the city does not tell.
void Label(benchmark::State& state, const Road& road) {
  state.SetLabel(fmt::format("{} nodes", road.nodes.size()));
}

void PathNavigationGraph(benchmark::State& state) {
  Road& road = RoadFor(static_cast<int>(state.range(0)));
  if (!Ready(state, road)) return;
  std::size_t q = 0;
  for (auto _ : state) {
    // q starts at 0 in each run, so runs of equal length time the same queries in the same order.
    const Query& query = road.queries[q++ % road.queries.size()];
    PathAlgo path = road.graph->GetShortestPath(query.start, query.end);
    // The check uses the result; benchmark::DoNotOptimize garbles floats with this g++.
    if (path.m_Length != query.expected.m_Length)
      state.SkipWithError("a route changed between queries");
  }
  Label(state, road);
}

// The search alone, on the compact graph the navigation graph keeps: no check that the nodes
// are as they were, no path object.
void PathSearchOnly(benchmark::State& state) {
  Road& road = RoadFor(static_cast<int>(state.range(0)));
  if (!Ready(state, road)) return;
  game::ShortestPathSearch search;
  std::size_t q = 0;
  for (auto _ : state) {
    const Query& query = road.queries[q++ % road.queries.size()];
    const auto& path = search.Find(road.compact, query.startIndex, query.endIndex);
    if (path.size() != query.expected.nodes().size())
      state.SkipWithError("the search took another route");
  }
  Label(state, road);
}

void PathReferenceResort(benchmark::State& state) {
  Road& road = RoadFor(static_cast<int>(state.range(0)));
  if (!Ready(state, road)) return;
  std::size_t q = 0;
  for (auto _ : state) {
    const Query& query = road.queries[q++ % road.queries.size()];
    PathAlgo path =
        game::ResortingPathOracle::GetShortestPath(road.graph->Nodes(), *query.start, *query.end);
    if (path.nodes() != query.expected.nodes() || path.m_Length != query.expected.m_Length) {
      state.SkipWithError("the reference search took another route");
    }
  }
  Label(state, road);
}

// Thrown to leave Boost's search early, as the algorithm offers visitors no other way to stop it.
struct TargetReached {};

// Stops Dijkstra when the target comes off the queue.
struct StopAt : boost::default_dijkstra_visitor {
  explicit StopAt(std::size_t vertex) : target(vertex) {}
  template <typename Graph>
  void examine_vertex(std::size_t vertex, const Graph& /*graph*/) const {
    // A vertex is examined as it leaves the queue, when its distance is final because road lengths
    // are not negative. Throwing here also spares following the target's own links.
    if (vertex == target) throw TargetReached{};
  }
  std::size_t target;
};

void PathBoostDijkstra(benchmark::State& state) {
  Road& road = RoadFor(static_cast<int>(state.range(0)));
  if (!Ready(state, road)) return;
  const BoostGraph& graph = *road.boost;
  // Allocated once, outside the timing. Boost resets both arrays for every node at the start of a
  // call, so no values carry over, but that pass counts towards each query's time.
  std::vector<float> distance(road.nodes.size());
  std::vector<std::size_t> predecessor(road.nodes.size());
  std::size_t q = 0;
  for (auto _ : state) {
    const Query& query = road.queries[q++ % road.queries.size()];
    const auto target = static_cast<std::size_t>(query.endIndex);
    try {
      boost::dijkstra_shortest_paths_no_color_map(
          graph, static_cast<std::size_t>(query.startIndex),
          boost::weight_map(boost::get(&Edge::length, graph))
              .distance_map(distance.data())
              .predecessor_map(predecessor.data())
              .distance_inf(std::numeric_limits<float>::max())
              .visitor(StopAt(target)));
    } catch (const TargetReached&) {
    }
    // Compared without tolerance, so a change in how Finish measures edges can turn up here as an
    // error. The nodes are not compared, since routes of equal length may differ.
    if (distance[target] != query.expected.m_Length) {
      state.SkipWithError("Boost Graph Library found another length");
    }
  }
  Label(state, road);
}

}  // namespace

BENCHMARK(PathNavigationGraph)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(kCity)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PathSearchOnly)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(kCity)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PathBoostDijkstra)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(kCity)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PathReferenceResort)->Arg(1000)->Arg(kCity)->Unit(benchmark::kMicrosecond);
// The count is fixed at four, so only the first four queries are timed; the other registrations
// leave the number of iterations to the library.
BENCHMARK(PathReferenceResort)->Arg(10000)->Iterations(4)->Unit(benchmark::kMillisecond);
