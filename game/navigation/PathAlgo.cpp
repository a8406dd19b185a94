/*
 * Prints a path and measures it from its nodes' own links. Bake adds up the links that lead
 * forwards along m_Nodes, finding each linked node's place in a sorted table; ToString prints
 * m_Length as it stands and measures nothing.
 */
#include "game/navigation/PathAlgo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/SceneObject.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/RoadDistance.h"

namespace game {

namespace {
constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();
}  // namespace

std::string PathAlgo::ToString() const {
  std::string names;
  for (const engine::Ref<GraphNode>& node : m_Nodes) {
    if (!names.empty()) names += ", ";
    if (const GraphNode* live = node.Get()) names += live->Object().Name();
  }
  return fmt::format("Nodes: {}\nLength: {}", names, m_Length);
}

void PathAlgo::Bake() {
  m_Length = 0.0f;
  // Each path node with the place it first comes at: a linked node counts while the walk
  // has not passed that place yet (it is on the path and not yet processed).
  std::vector<std::pair<const GraphNode*, std::size_t>> firstAt;
  firstAt.reserve(m_Nodes.size());
  for (std::size_t i = 0; i < m_Nodes.size(); ++i) firstAt.emplace_back(m_Nodes[i].Get(), i);
  // Stable, so that a node coming twice keeps its lowest place in front, which is the one
  // lower_bound finds.
  std::stable_sort(firstAt.begin(), firstAt.end(),
                   [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
  auto placeOf = [&firstAt](const GraphNode* node) -> std::size_t {
    const auto found = std::lower_bound(
        firstAt.begin(), firstAt.end(), node,
        [](const auto& entry, const GraphNode* key) { return std::less<>()(entry.first, key); });
    return found != firstAt.end() && found->first == node ? found->second : kNowhere;
  };
  for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
    const GraphNode* p = m_Nodes[i].Get();
    if (p == nullptr) continue;
    for (const engine::Ref<GraphNode>& link : p->NodeConnections()) {
      const GraphNode* q = link.Get();
      if (q == nullptr) continue;
      const std::size_t place = placeOf(q);
      // Links back along the path are left out, or a two-way road would count twice: for A, B, C
      // with two-way links of 3 and 4, B's link to A has place 0 < 1, and the sum is 7.
      if (place == kNowhere || place < i) continue;
      m_Length += RoadDistance(*p, *q);
    }
  }
}

}  // namespace game
