#pragma once
// The one distance the road graph knows: the straight line between two world positions, in
// 32-bit floats. Every search and every length uses this, so that equal routes sum equally.

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/navigation/GraphNode.h"

namespace game {

inline float RoadDistance(engine::Vec3 a, engine::Vec3 b) { return engine::Distance(a, b); }

inline float RoadDistance(const GraphNode& a, const GraphNode& b) {
  return RoadDistance(a.GetTransform().Position(), b.GetTransform().Position());
}

}  // namespace game
