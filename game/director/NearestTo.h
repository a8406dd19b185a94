#pragma once
// The scene thing nearest to a position among a list of references: straight-line distance,
// the first of equals (a later one wins only when strictly nearer), empty entries skipped.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

template <typename T>
T* NearestTo(const std::vector<engine::Ref<T>>& candidates, engine::Vec3 position) {
  T* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : candidates) {
    T* candidate = ref.Get();
    if (candidate == nullptr) continue;
    const float distance = engine::Distance(candidate->GetTransform().Position(), position);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

}  // namespace game
