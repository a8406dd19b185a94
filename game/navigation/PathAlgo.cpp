#include "game/navigation/PathAlgo.h"

#include <fmt/format.h>

#include <unordered_set>

#include "engine/core/SceneObject.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/RoadDistance.h"

namespace game {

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
  std::unordered_set<const GraphNode*> onPath;
  for (const engine::Ref<GraphNode>& node : m_Nodes) onPath.insert(node.Get());
  std::unordered_set<const GraphNode*> processed;
  for (const engine::Ref<GraphNode>& ref : m_Nodes) {
    const GraphNode* p = ref.Get();
    if (p == nullptr) continue;
    for (const engine::Ref<GraphNode>& link : p->NodeConnections()) {
      const GraphNode* q = link.Get();
      if (q == nullptr || !onPath.contains(q) || processed.contains(q)) continue;
      m_Length += RoadDistance(*p, *q);
    }
    processed.insert(p);
  }
}

}  // namespace game
