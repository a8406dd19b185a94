#pragma once
// What every draw of one camera's view needs: its matrices, where it stands, the sun and
// the fog, and the frustum to cull against.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Camera;

struct RenderView {
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 cameraForward{kForward};
  bool orthographic = false;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  Vec3 toSun{0.0f, 1.0f, 0.0f};
  Vec3 sunColor{0.0f};
  Vec3 ambient{1.0f};
  Vec3 fog{0.0f};  // start, 1 / (end - start), on
  Vec3 fogColor{0.0f};
  std::array<Vec4, 6> planes{};  // inward normals and offsets

  static RenderView For(const Camera& camera);
  // False when the sphere lies wholly outside the frustum.
  bool SphereVisible(Vec3 center, float radius) const {
    for (const Vec4& plane : planes) {
      if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
  }
};

}  // namespace engine
