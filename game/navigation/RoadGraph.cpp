/*
 * Packs nodes and links into flat arrays. Start comes first, then each AddNode followed by its
 * AddLink calls, then Finish, which measures the links only once the positions they lead to are
 * known.
 */
#include "game/navigation/RoadGraph.h"

#include <limits>

#include "game/navigation/RoadDistance.h"

namespace game {

void RoadGraph::Start(std::size_t nodeCount) {
  expected_ = nodeCount;
  positions_.clear();
  positions_.reserve(nodeCount);
  // There is one offset more than there are nodes. Two links on node 0 and one on node 1 give 0,
  // 2, 3.
  offsets_.assign(1, 0);
  offsets_.reserve(nodeCount + 1);
  links_.clear();
}

void RoadGraph::AddNode(engine::Vec3 position) {
  positions_.push_back(position);
  offsets_.push_back(static_cast<std::uint32_t>(links_.size()));
}

void RoadGraph::AddLink(std::int64_t target) {
  // Checked against the announced count, not the nodes added so far, since a link may lead to a
  // later node.
  if (positions_.empty() || target < 0 || static_cast<std::size_t>(target) >= expected_) return;
  links_.push_back({static_cast<std::int32_t>(target), 0.0f});
  offsets_.back() = static_cast<std::uint32_t>(links_.size());
}

void RoadGraph::Finish() {
  for (std::int32_t node = 0; node < NodeCount(); ++node) {
    for (std::size_t link = offsets_[Index(node)]; link < offsets_[Index(node) + 1]; ++link) {
      const std::size_t target = Index(links_[link].target);
      // A target past the nodes added (fewer than announced) cannot be measured.
      links_[link].length = target < positions_.size()
                                ? RoadDistance(positions_[Index(node)], positions_[target])
                                : std::numeric_limits<float>::infinity();
    }
  }
}

}  // namespace game
