#pragma once
// The road-graph authoring and the shortest path on a map held in memory, for the content
// tool: a Map with the city map's shape (game/scenes/CityMap.h), that is a node list
// `nodes` (name, type, position, previous, next, firstNode, lastNode and connections, links
// as node-list indices, -1 for none) and lanes `lanes` (name, nodes: node-list indices in
// driving order). The node list plays the scene's order of road nodes, each lane its lane
// path's points in child order.

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/navigation/LanePathLinker.h"
#include "game/navigation/NodeType.h"
#include "game/navigation/OrderedNaming.h"
#include "game/navigation/RoadDistance.h"
#include "game/navigation/RoadGraph.h"
#include "game/navigation/ShortestPathSearch.h"

namespace game {

struct RoadMapRoute {
  std::vector<int> nodes;  // node-list indices from the start to the end
  float length = 0.0f;
  std::string text;  // "Nodes: 3, 4, 5\nLength: 12.5", as the game prints a path
};

template <typename Map>
class RoadMapGraph {
 public:
  static constexpr std::string_view kLanePrefix = "Path-";

  // Names the lanes "Path-1", ... and links each lane in order (lane-path parent's linking).
  static void Link(Map& map) {
    NameInOrder(
        map.lanes.size(), kLanePrefix, [&map](std::size_t k) { return map.lanes[k].name; },
        // NOLINTNEXTLINE(performance-unnecessary-value-param): moved; unseen in a template
        [&map](std::size_t k, std::string name) { map.lanes[k].name = std::move(name); });
    for (std::size_t lane = 0; lane < map.lanes.size(); ++lane) LinkLane(map, lane);
  }

  // Numbers and links one lane's points. Lane entries outside the node list are skipped.
  static void LinkLane(Map& map, std::size_t lane) {
    Model model{map};
    std::vector<int> points;
    for (const int node : map.lanes[lane].nodes) {
      if (model.Valid(node)) points.push_back(node);
    }
    std::vector<int> roundabouts;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
      if (model.Type(static_cast<int>(i)) == NodeType::Roundabout) {
        roundabouts.push_back(static_cast<int>(i));
      }
    }
    LanePathLinker<Model>::Link(model, points, roundabouts);
  }

  // Clears every node's previous and next node and its links.
  static void Clear(Map& map) {
    for (auto& node : map.nodes) {
      node.previous = -1;
      node.next = -1;
      node.connections.clear();
    }
  }

  // The map's graph in compact form; links outside the node list are dropped.
  static RoadGraph Graph(const Map& map) {
    RoadGraph graph;
    graph.Start(map.nodes.size());
    for (const auto& node : map.nodes) {
      graph.AddNode(node.position);
      for (const int link : node.connections) graph.AddLink(link);
    }
    graph.Finish();
    return graph;
  }

  // The shortest path between two nodes of the list, exactly as the game's route guidance
  // finds it (an index outside the list stands for a node outside it).
  static RoadMapRoute Route(const Map& map, int from, int to) {
    ShortestPathSearch search;
    return Route(map, Graph(map), search, from, to);
  }
  static RoadMapRoute Route(const Map& map, const RoadGraph& graph, ShortestPathSearch& search,
                            int from, int to) {
    RoadMapRoute route;
    for (const std::int32_t node : search.Find(graph, from, to)) route.nodes.push_back(node);
    // A path of one node asked for from a node to itself is not measured.
    if (from != to) route.length = Length(map, route.nodes);
    std::string names;
    for (const int node : route.nodes) {
      if (!names.empty()) names += ", ";
      names += map.nodes[static_cast<std::size_t>(node)].name;
    }
    route.text = fmt::format("Nodes: {}\nLength: {}", names, route.length);
    return route;
  }

  // A path's length from the nodes' links, as PathAlgo::Bake measures it.
  static float Length(const Map& map, const std::vector<int>& path) {
    float length = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const auto& p = map.nodes[static_cast<std::size_t>(path[i])];
      for (const int q : p.connections) {
        const auto later = std::find(path.begin() + static_cast<std::ptrdiff_t>(i), path.end(), q);
        if (later == path.end()) continue;
        length += RoadDistance(p.position, map.nodes[static_cast<std::size_t>(q)].position);
      }
    }
    return length;
  }

 private:
  // The map's side of LanePathLinker.
  struct Model {
    using Node = int;
    static constexpr int None = -1;
    Map& map;

    bool Valid(int n) const { return n >= 0 && static_cast<std::size_t>(n) < map.nodes.size(); }
    auto& At(int n) const { return map.nodes[static_cast<std::size_t>(n)]; }
    const std::string& Name(int n) const { return At(n).name; }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved; unseen in a template
    void Rename(int n, std::string name) const { At(n).name = std::move(name); }
    NodeType Type(int n) const {
      return static_cast<NodeType>(static_cast<std::int32_t>(At(n).type));
    }
    engine::Vec3 Position(int n) const { return At(n).position; }
    bool Lists(int r, int n) const {
      const auto& links = At(r).connections;
      return std::find(links.begin(), links.end(), n) != links.end();
    }
    void AddLink(int r, int n) const { At(r).connections.push_back(n); }
    void ClearLinks(int n) const { At(n).connections.clear(); }
    int Previous(int n) const { return Valid(At(n).previous) ? At(n).previous : None; }
    void SetPrevious(int n, int p) const { At(n).previous = p; }
    int Next(int n) const { return Valid(At(n).next) ? At(n).next : None; }
    void SetNext(int n, int p) const { At(n).next = p; }
    bool First(int n) const { return At(n).firstNode; }
    void SetFirst(int n, bool flag) const { At(n).firstNode = flag; }
    bool Last(int n) const { return At(n).lastNode; }
    void SetLast(int n, bool flag) const { At(n).lastNode = flag; }
  };
};

}  // namespace game
