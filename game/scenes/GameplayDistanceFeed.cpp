#include "game/scenes/GameplayDistanceFeed.h"

#include <cstddef>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/state/SharedFloat.h"

namespace game {

void GameplayDistanceFeed::OnUpdate() {
  float length = 0.0f;
  if (const engine::LineRenderer* line = _routeLine.Get()) {
    const std::vector<engine::Vec3>& points = line->Positions();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const engine::Vec3 step = points[i] - points[i - 1];
      length += glm::length(engine::Vec2(step.x, step.z));
    }
  }
  SharedFloat& distance = _distance != nullptr ? *_distance : SharedFloat::Asset("DistanceToTarget");
  distance.Value(length);
}

}  // namespace game
