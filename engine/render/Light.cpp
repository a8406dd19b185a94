#include "engine/render/Light.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Light* Light::Sun() {
  const auto& lights = RenderRegistry::Get().lights.Items();
  return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::Direction(Vec3 direction) {
  // Straight up or down has no heading of its own: keep forward as the up hint then.
  const Vec3 d = glm::normalize(direction);
  GetTransform().Rotation(LookRotation(d, std::abs(d.y) > 0.999f ? kForward : kUp));
}

}  // namespace engine
