#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect FromMinMax(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 point) const {
    return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
  }
  // The common part of two rectangles; empty (zero size) when they do not meet.
  Rect Intersect(const Rect& other) const {
    const Vec2 low = glm::max(Min(), other.Min());
    const Vec2 high = glm::max(glm::min(Max(), other.Max()), low);
    return FromMinMax(low, high);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
