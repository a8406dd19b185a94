#pragma once
// The road graph in compact form for the shortest-path search: node i's links are
// targets[offsets[i] .. offsets[i+1]) in the order the node lists them, each with its
// length. Built once from the nodes and rebuilt whenever they change.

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

  std::int32_t NodeCount() const { return static_cast<std::int32_t>(positions_.size()); }
  std::size_t LinkCount() const { return targets_.size(); }
  bool Contains(std::int64_t node) const { return node >= 0 && node < NodeCount(); }
  engine::Vec3 Position(std::int32_t node) const { return positions_[Index(node)]; }
  std::span<const std::int32_t> Targets(std::int32_t node) const {
    return {targets_.data() + offsets_[Index(node)], Degree(node)};
  }
  std::span<const float> Lengths(std::int32_t node) const {
    return {lengths_.data() + offsets_[Index(node)], Degree(node)};
  }

 private:
  static std::size_t Index(std::int32_t node) { return static_cast<std::size_t>(node); }
  std::size_t Degree(std::int32_t node) const {
    return offsets_[Index(node) + 1] - offsets_[Index(node)];
  }

  std::size_t expected_ = 0;
  std::vector<engine::Vec3> positions_;
  std::vector<std::size_t> offsets_{0};
  std::vector<std::int32_t> targets_;
  std::vector<float> lengths_;
};

}  // namespace game
