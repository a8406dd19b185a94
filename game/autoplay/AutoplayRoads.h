#pragma once
// The road graph as traffic may drive it: along each lane only in its direction (a node to
// its next), into a roundabout at a lane's end and out of it onto any lane that starts
// there. The game's route guidance links lane neighbours both ways, so its path may run
// against the traffic; the autoplay driver keeps to the lanes and turns at roundabouts.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class GraphNode;

class AutoplayRoads {
 public:
  explicit AutoplayRoads(const std::vector<engine::Ref<GraphNode>>& nodes);

  // The shortest drive from `start` to `end`, both ends included; empty when there is none.
  std::vector<const GraphNode*> Route(const GraphNode& start, const GraphNode& end) const;
  // The same into `route`, whose storage and the search's are kept for the next call.
  void Route(const GraphNode& start, const GraphNode& end,
             std::vector<const GraphNode*>& route) const;
  std::size_t NodeCount() const { return nodes_.size(); }

 private:
  struct Edge {
    std::int32_t to;
    float length;
  };
  std::vector<const GraphNode*> nodes_;
  std::unordered_map<const GraphNode*, std::int32_t> index_;
  std::vector<std::vector<Edge>> edges_;
  // The search's working storage, kept between routes.
  using Entry = std::pair<float, std::int32_t>;
  mutable std::vector<float> distance_;
  mutable std::vector<std::int32_t> previous_;
  mutable std::vector<Entry> open_;
};

}  // namespace game
