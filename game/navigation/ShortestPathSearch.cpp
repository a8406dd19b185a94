#include "game/navigation/ShortestPathSearch.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace game {

namespace {
constexpr float kUnreached = std::numeric_limits<float>::max();

std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }
}  // namespace

void ShortestPathSearch::Begin(const RoadGraph& graph) {
  const std::size_t count = At(graph.NodeCount());
  if (states_.size() < count) states_.resize(count, NodeState{kUnreached, -1, kOutside, 0});
  if (++query_ == 0) {
    // The query counter wrapped: forget every mark rather than mistake an old one.
    for (NodeState& state : states_) state.query = 0;
    query_ = 1;
  }
  records_.clear();
  heap_.clear();
  path_.clear();
}

ShortestPathSearch::NodeState& ShortestPathSearch::State(std::int32_t node) {
  NodeState& state = states_[At(node)];
  if (state.query != query_) state = NodeState{kUnreached, -1, kOutside, query_};
  return state;
}

float ShortestPathSearch::Distance(std::int32_t node) const {
  if (node < 0 || At(node) >= states_.size()) return kUnreached;
  const NodeState& state = states_[At(node)];
  return state.query == query_ ? state.distance : kUnreached;
}

// Whether a comes before b in the reference search's open list: by distance, then by the
// iteration that set it (earlier first), then likewise by the distances before, and for
// nodes whose histories match all the way back, by their place in the node list.
bool ShortestPathSearch::Before(const Entry& a, const Entry& b) const {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.iteration != b.iteration) return a.iteration < b.iteration;
  std::int32_t ra = records_[At(a.record)].previous;
  std::int32_t rb = records_[At(b.record)].previous;
  while (ra >= 0 && rb >= 0) {
    const Record& x = records_[At(ra)];
    const Record& y = records_[At(rb)];
    if (x.distance != y.distance) return x.distance < y.distance;
    if (x.iteration != y.iteration) return x.iteration < y.iteration;
    ra = x.previous;
    rb = y.previous;
  }
  // A reached distance is below the largest float, so a longer history comes first.
  if (ra != rb) return ra >= 0;
  return a.node < b.node;
}

void ShortestPathSearch::Improve(std::int32_t node, float distance, std::int32_t from,
                                 std::uint32_t iteration) {
  NodeState& state = State(node);
  state.distance = distance;
  if (state.record >= 0 && records_[At(state.record)].iteration == iteration) {
    // Set twice within one iteration: no sort saw the first value.
    Record& record = records_[At(state.record)];
    record.distance = distance;
    record.from = from;
  } else {
    records_.push_back(Record{distance, iteration, state.record, from});
    state.record = static_cast<std::int32_t>(records_.size() - 1);
  }
  const Entry entry{distance, iteration, node, state.record};
  if (state.slot >= 0) {
    Place(At(state.slot), entry);
    SiftUp(At(state.slot));
  } else if (state.slot == kOutside) {
    Push(entry);
  }
  // A node already taken never improves with lengths of zero or more.
}

void ShortestPathSearch::Place(std::size_t slot, const Entry& entry) {
  heap_[slot] = entry;
  states_[At(entry.node)].slot = static_cast<std::int32_t>(slot);
}

void ShortestPathSearch::Push(const Entry& entry) {
  heap_.push_back(entry);
  Place(heap_.size() - 1, entry);
  SiftUp(heap_.size() - 1);
}

void ShortestPathSearch::SiftUp(std::size_t slot) {
  const Entry moving = heap_[slot];
  while (slot > 0) {
    const std::size_t parent = (slot - 1) / 2;
    if (!Before(moving, heap_[parent])) break;
    Place(slot, heap_[parent]);
    slot = parent;
  }
  Place(slot, moving);
}

void ShortestPathSearch::SiftDown(std::size_t slot) {
  const Entry moving = heap_[slot];
  const std::size_t count = heap_.size();
  for (;;) {
    std::size_t child = 2 * slot + 1;
    if (child >= count) break;
    if (child + 1 < count && Before(heap_[child + 1], heap_[child])) ++child;
    if (!Before(heap_[child], moving)) break;
    Place(slot, heap_[child]);
    slot = child;
  }
  Place(slot, moving);
}

ShortestPathSearch::Entry ShortestPathSearch::PopFirst() {
  const Entry first = heap_.front();
  states_[At(first.node)].slot = kTaken;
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
    const NodeState& state = states_[At(node)];
    node = state.query == query_ && state.record >= 0 ? records_[At(state.record)].from : -1;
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
    ++iteration;
    if (taken.node == end) break;
    const auto targets = graph.Targets(taken.node);
    const auto lengths = graph.Lengths(taken.node);
    for (std::size_t link = 0; link < targets.size(); ++link) {
      const float alt = taken.distance + lengths[link];
      if (State(targets[link]).distance > alt) Improve(targets[link], alt, taken.node, iteration);
    }
  }
  // The heap ran dry before the end came up: the end is then taken at the largest float,
  // with no predecessor.
  BuildPath(end);
  return path_;
}

}  // namespace game
