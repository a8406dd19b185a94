#pragma once
// Turns the set of overlapping collider pairs found on each physics step into enter, stay
// and leave events. Colliders are known by their registration number; a pair whose
// collider is no longer registered disappears without a leave event.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/RecycledNodes.h"

namespace engine {

class OverlapTracker {
 public:
  enum class Kind : std::uint8_t { Enter, Stay, Leave };
  struct Event {
    Kind kind;
    std::uint32_t first;
    std::uint32_t second;
  };

  // Starts a step's list of overlaps.
  void BeginStep() { ++step_; }
  // An overlap seen on this step; the order of the two numbers does not matter.
  void Overlap(std::uint32_t a, std::uint32_t b, std::vector<Event>& events);
  // Ends the step: pairs not seen again leave, if both colliders are still registered.
  void EndStep(const std::function<bool(std::uint32_t)>& registered, std::vector<Event>& events);

  std::size_t Count() const { return pairs_.size(); }

 private:
  struct Pair {
    std::uint32_t first;
    std::uint32_t second;
    std::uint32_t lastStep;
  };
  using Pairs = std::unordered_map<std::uint64_t, Pair>;
  Pairs pairs_;
  // Pairs start and end overlapping all the time: their entries reuse the nodes of old ones.
  RecycledNodes<Pairs> spare_;
  std::uint32_t step_ = 0;
};

}  // namespace engine
