/*
 * Converts points between world, viewport and screen pixels for one camera. The screen functions
 * wrap the viewport ones by way of PixelRect, whose shape also sets the aspect that the projection
 * and its inverse share. ViewportToWorldPoint undoes the projection by hand, so a change to
 * ProjectionMatrix must be made there too.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* camera : RenderRegistry::Get().cameras.Items()) {
    if (camera->target_) continue;
    // On equal depths the camera listed first wins.
    if (best == nullptr || camera->depth_ < best->depth_) best = camera;
  }
  return best;
}

glm::ivec4 Camera::PixelRect() const {
  const glm::ivec2 size =
      target_ ? glm::ivec2(target_->Width(), target_->Height()) : RenderRegistry::Get().screenSize;
  const Vec2 full(size);
  const Vec4 r = glm::clamp(rect_, Vec4(0.0f), Vec4(1.0f));
  const int x = static_cast<int>(std::lround(r.x * full.x));
  const int y = static_cast<int>(std::lround(r.y * full.y));
  // The size is cut at the target's edge: x 0.75 with width 0.5 on 800 pixels gives x 600 and
  // width 200. The minimum of one pixel keeps Aspect from dividing by zero.
  const int w = static_cast<int>(std::lround(std::min(r.z, 1.0f - r.x) * full.x));
  const int h = static_cast<int>(std::lround(std::min(r.w, 1.0f - r.y) * full.y));
  return {x, y, std::max(w, 1), std::max(h, 1)};
}

float Camera::Aspect() const {
  const glm::ivec4 rect = PixelRect();
  return static_cast<float>(rect.z) / static_cast<float>(rect.w);
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = GetTransform();
  // Scale is left out, so a scaled camera object does not distort the view.
  const Mat4 pose =
      glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    const float h = orthographicSize_;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix() * view;
  // A point in the camera's own plane has w 0 in perspective. Points behind have a negative w and
  // come out mirrored, so callers must check that z is positive.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const float x = viewport.x * 2.0f - 1.0f;
  const float y = viewport.y * 2.0f - 1.0f;
  const float aspect = Aspect();
  Vec3 view;
  if (orthographic_) {
    view = {x * orthographicSize_ * aspect, y * orthographicSize_, viewport.z};
  } else {
    // Half the view's height at that distance: 60 degrees at 10 units gives about 5.77.
    const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * viewport.z;
    view = {x * halfHeight * aspect, y * halfHeight, viewport.z};
  }
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Vec4 rect(PixelRect());
  return {rect.x + v.x * rect.z, rect.y + v.y * rect.w, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec4 rect(PixelRect());
  return ViewportToWorldPoint(
      {(screen.x - rect.x) / rect.z, (screen.y - rect.y) / rect.w, screen.z});
}

}  // namespace engine
