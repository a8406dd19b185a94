#pragma once
// The road graph in compact form for the shortest-path search: node i's links are
// links[offsets[i] .. offsets[i+1]) in the order the node lists them, each a target with its
// length side by side. Built once from the nodes and rebuilt whenever they change.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class RoadGraph {
 public:
  // Starts a graph of `nodeCount` nodes; add them in index order with their links.
  void Start(std::size_t nodeCount);
  void AddNode(engine::Vec3 position);
  // A link of the node added last. Targets outside the node list are dropped: nothing can
  // be measured to them.
  void AddLink(std::int64_t target);
  // Measures the links; the graph is ready to search.
  void Finish();

  struct Link {
    std::int32_t target;
    float length;
  };

  std::int32_t NodeCount() const { return static_cast<std::int32_t>(positions_.size()); }
  std::size_t LinkCount() const { return links_.size(); }
  bool Contains(std::int64_t node) const { return node >= 0 && node < NodeCount(); }
  engine::Vec3 Position(std::int32_t node) const { return positions_[Index(node)]; }
  std::span<const Link> Links(std::int32_t node) const {
    const std::size_t first = offsets_[Index(node)];
    return {links_.data() + first, offsets_[Index(node) + 1] - first};
  }

 private:
  static std::size_t Index(std::int32_t node) { return static_cast<std::size_t>(node); }

  std::size_t expected_ = 0;
  std::vector<engine::Vec3> positions_;
  std::vector<std::uint32_t> offsets_{0};
  std::vector<Link> links_;
};

}  // namespace game
