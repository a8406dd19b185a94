#pragma once
// The sun: it shines along its object's forward. It also carries the scene's ambient light
// and distance fog, so that day and night are one object to swap.

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class Light : public Component {
 public:
  // The enabled light the renderer uses (the first one enabled), or nullptr.
  static Light* Sun();

  // The way the light shines; setting it turns the object.
  Vec3 Direction() const;
  void Direction(Vec3 direction);

  Vec4 Color() const { return color_; }
  void Color(Vec4 color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void Intensity(float intensity) { intensity_ = intensity; }
  Vec4 AmbientColor() const { return ambient_; }
  void AmbientColor(Vec4 color) { ambient_ = color; }

  bool Fog() const { return fog_; }
  void Fog(bool fog) { fog_ = fog; }
  Vec4 FogColor() const { return fogColor_; }
  void FogColor(Vec4 color) { fogColor_ = color; }
  // Fog starts at this distance ahead of the camera and hides everything past the end.
  float FogStart() const { return fogStart_; }
  void FogStart(float distance) { fogStart_ = distance; }
  float FogEnd() const { return fogEnd_; }
  void FogEnd(float distance) { fogEnd_ = distance; }

  void OnEnable() override { RenderRegistry::Get().lights.Add(*this); }
  void OnDisable() override { RenderRegistry::Get().lights.Remove(*this); }

 private:
  friend class ComponentList<Light>;

  Vec4 color_{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity_ = 1.0f;
  Vec4 ambient_{0.42f, 0.45f, 0.5f, 1.0f};
  bool fog_ = false;
  Vec4 fogColor_{0.72f, 0.84f, 0.95f, 1.0f};
  float fogStart_ = 150.0f;
  float fogEnd_ = 600.0f;
  RegistrySlot slot_;
};

}  // namespace engine
