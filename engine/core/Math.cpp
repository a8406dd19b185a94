#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

Quat EulerRotation(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  // m[column][row] of yaw * pitch * roll.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
          WrapDegrees(glm::degrees(roll))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return IdentityRotation();
  const Vec3 f = forward / length;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Up and forward are parallel: any right at a right angle to forward serves.
    r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  const glm::mat3 basis(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace engine
