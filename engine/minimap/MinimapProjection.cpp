/*
 * Pure functions that turn viewport points and directions into icon-area positions, hold them to a
 * border or rim, and ease one value toward another.
 */
#include "engine/minimap/MinimapProjection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// On a 320 by 320 area, (0.75, 0.5) becomes (80, 0).
Vec2 ViewportToArea(Vec2 viewport, Vec2 area) { return viewport * area - area * 0.5f; }

// `border` must not exceed half of either side, since std::clamp needs its lower bound no greater
// than its upper.
Vec2 ClampToArea(Vec2 position, Vec2 area, float border) {
  const Vec2 limit = area * 0.5f - Vec2(border);
  return {std::clamp(position.x, -limit.x, limit.x), std::clamp(position.y, -limit.y, limit.y)};
}

bool OnAreaBorder(Vec2 position, Vec2 area, float border) {
  // Must stay the same expression as in ClampToArea, or the exact comparison fails.
  const Vec2 limit = area * 0.5f - Vec2(border);
  return position.x == limit.x || position.x == -limit.x || position.y == limit.y ||
         position.y == -limit.y;
}

bool CompassRim(Vec2 direction, float compassSize, Vec2& rim) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f)) return false;
  const Vec2 half = direction / length * 0.5f;
  // Direction (3, 4) with size 300 gives (90.5, 120.5).
  rim = half * compassSize + Vec2(0.5f);
  return true;
}

bool PastCompassRim(Vec2 position, Vec2 direction, Vec2 rim) {
  if (std::abs(direction.x) >= std::abs(direction.y))
    return std::abs(position.x) >= std::abs(rim.x);
  return std::abs(position.y) >= std::abs(rim.y);
}

Vec2 OnAreaEdge(Vec2 direction, Vec2 area, float inset) {
  const Vec2 limit = glm::max(area * 0.5f - Vec2(inset), Vec2(0.0f));
  const Vec2 reach = glm::abs(direction);
  if (!(reach.x > 1e-6f || reach.y > 1e-6f)) return Vec2(0.0f);
  // The scale at which the ray meets each pair of edges; the nearer one wins.
  const float sx = reach.x > 1e-6f ? limit.x / reach.x : std::numeric_limits<float>::infinity();
  // An axis with no reach gets infinity, so the other decides. Direction (3, 4) with limits of 139
  // scales by 34.75 to (104.25, 139).
  const float sy = reach.y > 1e-6f ? limit.y / reach.y : std::numeric_limits<float>::infinity();
  return direction * std::min(sx, sy);
}

Vec2 EaseToward(Vec2 current, Vec2 goal, float rate, float seconds) {
  const float step = std::min(1.0f, rate * seconds);
  return current + (goal - current) * step;
}

}  // namespace engine
