#pragma once
// Dijkstra's search over a RoadGraph that takes nodes off in exactly the order of the
// game's reference search, which re-sorts its whole open list (stably, by tentative
// distance) before taking the first node. That re-sort orders nodes of equal distance by
// the distances they had at the sorts before, most recent first, and finally by their place
// in the node list. Each node here keeps that history as a chain of (distance, iteration it
// was set in) records, and a binary heap orders nodes by their chains: the same node comes
// first on every iteration, at a heap's cost. Nodes never reached all stand at the largest
// float in list order behind every reached one; they change nothing when taken, so the
// search stops when the heap runs dry.
//
// One search object serves query after query on graphs of any size; it is not shared
// between threads.

#include <cstdint>
#include <limits>
#include <vector>

#include "game/navigation/RoadGraph.h"

namespace game {

class ShortestPathSearch {
 public:
  // Node indices from `start` to `end`, -1 standing for a node outside the list:
  //  - start = end: that one node;
  //  - end reachable: the route, the first found among equal ones;
  //  - end in the list but cut off (or start outside the list): end alone;
  //  - end outside the list: no nodes.
  const std::vector<std::int32_t>& Find(const RoadGraph& graph, std::int32_t start,
                                        std::int32_t end);
  // The tentative distance the last search left on a node (the largest float if unreached).
  float Distance(std::int32_t node) const;
  // The nodes the last search reached, in the order it reached them. Only their positions
  // (and the links) decided its result: every node a taken node links to is among them.
  const std::vector<std::int32_t>& Reached() const { return touched_; }
  // Whether the last search reached the node (of the graph it searched).
  bool WasReached(std::int32_t node) const {
    return distance_[static_cast<std::size_t>(node)] != std::numeric_limits<float>::max();
  }

 private:
  // A distance and the search iteration that set it (0: before the first) in one number
  // that orders as the pair does: distances are never negative, and the bits of floats of
  // one sign order as the floats do.
  using Key = std::uint64_t;
  struct Record {
    Key key;
    std::int32_t previous;  // the node's record before this one, -1: never reached
    std::int32_t from;      // the predecessor that gave this distance, -1: none
  };
  struct Entry {
    Key key;
    std::int32_t node;
    std::int32_t record;
  };
  static Key MakeKey(float distance, std::uint32_t iteration);
  static float DistanceOf(Key key);
  static std::uint32_t IterationOf(Key key) { return static_cast<std::uint32_t>(key); }

  void Begin(const RoadGraph& graph);
  bool Before(const Entry& a, const Entry& b) const;
  void Improve(std::int32_t node, float distance, std::int32_t from, std::uint32_t iteration);
  void Push(const Entry& entry);
  Entry PopFirst();
  void SiftUp(std::size_t slot);
  void SiftDown(std::size_t slot);
  void BuildPath(std::int32_t end);

  // Per node, kept at rest (unreached, no record, not taken) between searches: a
  // search puts back only the nodes it touched. The distances stand alone so that the
  // relaxing loop reads 4 bytes a link.
  std::vector<float> distance_;
  std::vector<std::int32_t> record_;
  std::vector<std::uint8_t> taken_;  // taken off the heap
  std::vector<std::int32_t> touched_;
  std::vector<Record> records_;
  std::vector<Entry> heap_;
  std::vector<std::int32_t> path_;
};

}  // namespace game
