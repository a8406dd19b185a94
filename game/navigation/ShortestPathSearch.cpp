#include "game/navigation/ShortestPathSearch.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace game {

namespace {
constexpr float kUnreached = std::numeric_limits<float>::max();

std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }
}  // namespace

void ShortestPathSearch::Begin(const RoadGraph& graph) {
  for (const std::int32_t node : touched_) {
    distance_[At(node)] = kUnreached;
    record_[At(node)] = -1;
    taken_[At(node)] = 0;
  }
  touched_.clear();
  const std::size_t count = At(graph.NodeCount());
  if (distance_.size() < count) {
    distance_.resize(count, kUnreached);
    record_.resize(count, -1);
    taken_.resize(count, 0);
  }
  records_.clear();
  heap_.clear();
  path_.clear();
}

float ShortestPathSearch::Distance(std::int32_t node) const {
  if (node < 0 || At(node) >= distance_.size()) return kUnreached;
  return distance_[At(node)];
}

ShortestPathSearch::Key ShortestPathSearch::MakeKey(float distance, std::uint32_t iteration) {
  return (static_cast<Key>(std::bit_cast<std::uint32_t>(distance)) << 32) | iteration;
}

float ShortestPathSearch::DistanceOf(Key key) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(key >> 32));
}

// Whether a comes before b in the reference search's open list: by distance, then by the
// iteration that set it (earlier first), then likewise by the distances before, and for
// nodes whose histories match all the way back, by their place in the node list.
[[gnu::always_inline]] inline bool ShortestPathSearch::Before(const Entry& a,
                                                              const Entry& b) const {
  if (a.key != b.key) return a.key < b.key;
  std::int32_t ra = records_[At(a.record)].previous;
  std::int32_t rb = records_[At(b.record)].previous;
  while (ra >= 0 && rb >= 0) {
    const Record& x = records_[At(ra)];
    const Record& y = records_[At(rb)];
    if (x.key != y.key) return x.key < y.key;
    ra = x.previous;
    rb = y.previous;
  }
  // A reached distance is below the largest float, so a longer history comes first.
  if (ra != rb) return ra >= 0;
  return a.node < b.node;
}

[[gnu::always_inline]] inline void ShortestPathSearch::Improve(std::int32_t node, float distance,
                                                               std::int32_t from,
                                                               std::uint32_t iteration) {
  distance_[At(node)] = distance;
  const Key key = MakeKey(distance, iteration);
  std::int32_t& current = record_[At(node)];
  if (current < 0) touched_.push_back(node);
  if (current >= 0 && IterationOf(records_[At(current)].key) == iteration) {
    // Set twice within one iteration: no sort saw the first value.
    records_[At(current)].key = key;
    records_[At(current)].from = from;
  } else {
    records_.push_back(Record{key, current, from});
    current = static_cast<std::int32_t>(records_.size() - 1);
  }
  // The node's older entries stay in the heap; they come up after this one and are passed
  // over then. A node already taken never improves with lengths of zero or more.
  Push(Entry{key, node, current});
}

[[gnu::always_inline]] inline void ShortestPathSearch::Push(const Entry& entry) {
  heap_.push_back(entry);
  SiftUp(heap_.size() - 1);
}

[[gnu::always_inline]] inline void ShortestPathSearch::SiftUp(std::size_t slot) {
  const Entry moving = heap_[slot];
  while (slot > 0) {
    const std::size_t parent = (slot - 1) / 2;
    if (!Before(moving, heap_[parent])) break;
    heap_[slot] = heap_[parent];
    slot = parent;
  }
  heap_[slot] = moving;
}

// Takes the hole at `slot` down along the earlier child to a leaf, then lets `moving` rise
// from there: one comparison a level on the way down, as the entry from the back of the
// heap mostly belongs near the bottom.
void ShortestPathSearch::SiftDown(std::size_t slot) {
  const Entry moving = heap_[slot];
  const std::size_t count = heap_.size();
  for (std::size_t child = 2 * slot + 1; child < count; child = 2 * slot + 1) {
    if (child + 1 < count && Before(heap_[child + 1], heap_[child])) ++child;
    heap_[slot] = heap_[child];
    slot = child;
  }
  heap_[slot] = moving;
  SiftUp(slot);
}

ShortestPathSearch::Entry ShortestPathSearch::PopFirst() {
  const Entry first = heap_.front();
  const Entry last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) {
    heap_.front() = last;
    SiftDown(0);
  }
  return first;
}

void ShortestPathSearch::BuildPath(std::int32_t end) {
  for (std::int32_t node = end; node >= 0;) {
    path_.push_back(node);
    const std::int32_t record = record_[At(node)];
    node = record >= 0 ? records_[At(record)].from : -1;
  }
  std::reverse(path_.begin(), path_.end());
}

const std::vector<std::int32_t>& ShortestPathSearch::Find(const RoadGraph& graph,
                                                          std::int32_t start, std::int32_t end) {
  Begin(graph);
  if (start == end) {
    if (graph.Contains(end)) path_.push_back(end);
    return path_;
  }
  if (!graph.Contains(end)) return path_;
  if (graph.Contains(start)) Improve(start, 0.0f, -1, 0);
  std::uint32_t iteration = 0;
  while (!heap_.empty()) {
    const Entry taken = PopFirst();
    if (taken_[At(taken.node)] != 0) continue;  // an entry from before it improved
    taken_[At(taken.node)] = 1;
    ++iteration;
    if (taken.node == end) break;
    const float reached = DistanceOf(taken.key);
    float* const distance = distance_.data();
    for (const RoadGraph::Link& link : graph.Links(taken.node)) {
      const float alt = reached + link.length;
      if (distance[At(link.target)] > alt) Improve(link.target, alt, taken.node, iteration);
    }
  }
  // The heap ran dry before the end came up: the end is then taken at the largest float,
  // with no predecessor.
  BuildPath(end);
  return path_;
}

}  // namespace game
