#pragma once
// A view of the world: perspective or orthographic, looking along its object's forward
// (+Z) with +X to the right and +Y up. It draws to the screen or into a RenderTexture,
// inside its viewport rectangle, after the cameras of lower depth.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkyColors.h"

namespace engine {

enum class CameraClearFlags : std::int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  // The enabled camera drawing to the screen with the lowest depth, or nullptr.
  static Camera* Main();

  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void FieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return near_; }
  void NearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void FarClipPlane(float distance) { far_ = distance; }
  bool Orthographic() const { return orthographic_; }
  void Orthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units, when orthographic.
  float OrthographicSize() const { return orthographicSize_; }
  void OrthographicSize(float size) { orthographicSize_ = size; }

  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void ClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Vec4 BackgroundColor() const { return backgroundColor_; }
  void BackgroundColor(Vec4 color) { backgroundColor_ = color; }
  const SkyColors& Sky() const { return sky_; }
  void Sky(const SkyColors& sky) { sky_ = sky; }

  // The viewport as fractions of the target: x, y from the bottom-left, width, height.
  Vec4 Rect() const { return rect_; }
  void Rect(Vec4 rect) { rect_ = rect; }
  float Depth() const { return depth_; }
  void Depth(float depth) { depth_ = depth; }
  std::uint32_t CullingMask() const { return cullingMask_; }
  void CullingMask(std::uint32_t mask) { cullingMask_ = mask; }

  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
  void TargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

  // The viewport in pixels of the target: x, y, width, height.
  glm::ivec4 PixelRect() const;
  float Aspect() const;

  // World to camera space (left-handed: +Z ahead), and camera space to clip space.
  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;

  // Viewport coordinates run 0 to 1 across and up the viewport; z is the distance ahead of
  // the camera in world units. Screen coordinates are pixels of the target from its
  // bottom-left corner.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  void OnEnable() override { RenderRegistry::Get().cameras.Add(*this); }
  void OnDisable() override { RenderRegistry::Get().cameras.Remove(*this); }

 private:
  friend class ComponentList<Camera>;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  SkyColors sky_;
  Vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  std::shared_ptr<RenderTexture> target_;
  RegistrySlot slot_;
};

}  // namespace engine
