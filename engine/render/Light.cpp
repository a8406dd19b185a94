#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

Light* Light::Sun() {
  const auto& lights = RenderRegistry::Get().lights.Items();
  return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace engine
