/*
 * Runs the lane paths' own authoring calls over the direct children that carry a GraphPath, in
 * child order.
 */
#include "game/navigation/GraphSortPaths.h"

#include "game/navigation/GraphPath.h"
#include "game/navigation/RoadGraphAuthoring.h"

namespace game {

namespace {

template <typename Visit>
void ForEachLanePath(const engine::SceneObject& parent, Visit&& visit) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    if (GraphPath* lane = parent.Child(i).GetComponent<GraphPath>()) visit(*lane);
  }
}

}  // namespace

void GraphSortPaths::AddNodesToNode() {
  RoadGraphAuthoring::NameChildren(Object(), kPathPrefix);
  ForEachLanePath(Object(), [](GraphPath& lane) { lane.AssignNodes(); });
}

// Each lane clears the whole scene's links, so one lane is enough; with none, nothing is cleared.
void GraphSortPaths::ClearNodesToNode() {
  ForEachLanePath(Object(), [](GraphPath& lane) { lane.ClearNodes(); });
}

}  // namespace game
