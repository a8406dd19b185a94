#pragma once
// The driver plans on the ground: heights are dropped, directions measured in x and z.

#include "engine/core/Math.h"

namespace game::ground {

inline engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

// The unit direction of v on the ground, or +Z where v has none.
inline engine::Vec3 FlatDirection(engine::Vec3 v) {
  const engine::Vec3 flat = Flat(v);
  const float length = glm::length(flat);
  return length > 1e-5f ? flat / length : engine::Vec3(0.0f, 0.0f, 1.0f);
}

// The right hand of someone facing `forward` on the ground.
inline engine::Vec3 RightOf(engine::Vec3 forward) { return {forward.z, 0.0f, -forward.x}; }

}  // namespace game::ground
