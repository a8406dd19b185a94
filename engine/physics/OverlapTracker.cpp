/*
 * Remembers overlapping pairs between steps, each stamped with the step that last saw it, so
 * BeginStep, the Overlap calls and EndStep must run in that order.
 */
#include "engine/physics/OverlapTracker.h"

#include <utility>

namespace engine {

void OverlapTracker::Overlap(std::uint32_t a, std::uint32_t b, std::vector<Event>& events) {
  if (a > b) std::swap(a, b);
  // With the smaller number on top, (7, 3) and (3, 7) share one key.
  const std::uint64_t key = (std::uint64_t{a} << 32) | b;
  auto [it, inserted] = spare_.TryEmplace(pairs_, key, Pair{a, b, step_});
  if (!inserted && it->second.lastStep == step_) return;  // seen twice in one step
  events.push_back({inserted ? Kind::Enter : Kind::Stay, a, b});
  it->second.lastStep = step_;
}

void OverlapTracker::EndStep(const std::function<bool(std::uint32_t)>& registered,
                             std::vector<Event>& events) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair& pair = it->second;
    if (pair.lastStep == step_) {
      ++it;
      continue;
    }
    if (registered(pair.first) && registered(pair.second)) {
      events.push_back({Kind::Leave, pair.first, pair.second});
    }
    // Erase gives the next entry, so only kept pairs advance the iterator.
    it = spare_.Erase(pairs_, it);
  }
}

}  // namespace engine
