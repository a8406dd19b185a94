/*
 * Turns lanes of numbered nodes into a graph and finds the shortest way through it. LinkMap edits
 * the map in place: it names the lanes, marks their ends, and joins neighbours along a lane and
 * lane ends to nearby roundabouts. ShortestRoute moves only along the connections lists, so it
 * needs a linked map. Both use node indices without a range check, so the indices must be valid.
 */
#include "app/author/MapGraph.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace game::author {
namespace {

constexpr float kRoundaboutReach = 50.0f;

bool Lists(const std::vector<int>& list, int index) { return std::find(list.begin(), list.end(), index) != list.end(); }

// The nodes in the order the built scene lists them: the lanes' points lane by lane, then
// every other node in node-list order.
std::vector<int> SceneOrder(const CityMap& map) {
  // With four nodes and lanes {2, 0} and {1}, the order is 2, 0, 1, 3. A node shared by two lanes
  // is listed once, at its first place.
  std::vector<int> order;
  std::vector<bool> placed(map.nodes.size(), false);
  for (const CityMap::Lane& lane : map.lanes) {
    for (int index : lane.nodes) {
      if (!placed[static_cast<std::size_t>(index)]) order.push_back(index);
      placed[static_cast<std::size_t>(index)] = true;
    }
  }
  for (std::size_t i = 0; i < map.nodes.size(); ++i) {
    if (!placed[i]) order.push_back(static_cast<int>(i));
  }
  return order;
}

}  // namespace

void LinkMap(CityMap& map) {
  const std::vector<int> scene = SceneOrder(map);
  auto node = [&](int index) -> CityMap::Node& { return map.nodes[static_cast<std::size_t>(index)]; };
  for (std::size_t k = 0; k < map.lanes.size(); ++k) {
    CityMap::Lane& lane = map.lanes[k];
    lane.name = fmt::format("Path-{}", k + 1);
    const std::size_t count = lane.nodes.size();
    const auto find = [&](const std::string& name) {
      for (int index : lane.nodes) {
        if (node(index).name == name) return index;
      }
      return -1;
    };
    for (std::size_t j = 1; j <= count; ++j) {
      CityMap::Node& n = node(lane.nodes[j - 1]);
      n.firstNode = j == 1;
      n.lastNode = j != 1 && j == count;
      if (n.name != std::to_string(j)) n.name = std::to_string(j);
      // The next node still has the name it came with, so nodes must arrive named by their number
      // along the lane; the lookup stays within this lane.
      const int next = find(std::to_string(j + 1));
      const int previous = find(std::to_string(j - 1));
      if (previous != -1) n.previous = previous;
      if (next != -1) n.next = next;
      const int first = lane.nodes.front();
      const int last = lane.nodes.back();
      // A lane end within reach of several roundabouts is linked to the last of them in scene
      // order, because each match overwrites previous or next; changing that order changes the
      // links.
      for (int r : scene) {
        CityMap::Node& roundabout = node(r);
        if (roundabout.type != CityMap::NodeKind::Roundabout) continue;
        if (engine::Distance(roundabout.position, node(first).position) < kRoundaboutReach) {
          if (!Lists(roundabout.connections, first) && node(first).firstNode) roundabout.connections.push_back(first);
          node(first).previous = r;
        }
        if (engine::Distance(roundabout.position, node(last).position) < kRoundaboutReach) {
          if (!Lists(roundabout.connections, last) && node(last).lastNode) roundabout.connections.push_back(last);
          node(last).next = r;
        }
      }
      if (n.type == CityMap::NodeKind::LanePoint) {
        // Built after the roundabout scan, which may have replaced previous or next at a lane's
        // ends. On a lane A, B, C between roundabouts R and S, A gets R and B, B gets A and C, C
        // gets B and S.
        n.connections.clear();
        if (n.previous != -1) n.connections.push_back(n.previous);
        if (n.next != -1 && !Lists(n.connections, n.next)) n.connections.push_back(n.next);
      }
    }
  }
}

MapRoute ShortestRoute(const CityMap& map, int from, int to) {
  MapRoute route;
  const auto position = [&](int index) { return map.nodes[static_cast<std::size_t>(index)].position; };
  if (from == to) {
    route.nodes = {from};
  } else {
    std::vector<int> open;
    std::vector<float> distance(map.nodes.size(), std::numeric_limits<float>::max());
    std::unordered_map<int, int> previous;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) open.push_back(static_cast<int>(i));
    distance[static_cast<std::size_t>(from)] = 0.0f;
    bool found = false;
    while (!open.empty()) {
      // A stable sort keeps equally distant nodes in their earlier order, so ties are settled the
      // same way each time.
      std::stable_sort(open.begin(), open.end(), [&](int a, int b) {
        return distance[static_cast<std::size_t>(a)] < distance[static_cast<std::size_t>(b)];
      });
      const int u = open.front();
      open.erase(open.begin());
      if (u == to) {
        found = true;
        break;
      }
      for (int v : map.nodes[static_cast<std::size_t>(u)].connections) {
        const float alt = distance[static_cast<std::size_t>(u)] + engine::Distance(position(u), position(v));
        if (distance[static_cast<std::size_t>(v)] > alt) {
          distance[static_cast<std::size_t>(v)] = alt;
          previous[v] = u;
        }
      }
    }
    if (found) {
      // Walks back from the target; the start has no predecessor, since no path beats its distance
      // of 0, and that ends the loop.
      for (int x = to;;) {
        route.nodes.push_back(x);
        auto it = previous.find(x);
        if (it == previous.end()) break;
        x = it->second;
      }
      std::reverse(route.nodes.begin(), route.nodes.end());
    }
    for (std::size_t p = 0; p < route.nodes.size(); ++p) {
      for (int q : map.nodes[static_cast<std::size_t>(route.nodes[p])].connections) {
        const auto at = std::find(route.nodes.begin(), route.nodes.end(), q);
        // Links also run backwards, so only those to a later place in the route count: in 4, 7, 9,
        // node 7 skips 4 and adds the distance to 9.
        if (at != route.nodes.end() && static_cast<std::size_t>(at - route.nodes.begin()) > p) {
          route.length += engine::Distance(position(route.nodes[p]), position(q));
        }
      }
    }
  }
  std::string names;
  for (int index : route.nodes) names += (names.empty() ? "" : ", ") + map.nodes[static_cast<std::size_t>(index)].name;
  route.text = fmt::format("{}\n{}", names, route.length);
  return route;
}

}  // namespace game::author
