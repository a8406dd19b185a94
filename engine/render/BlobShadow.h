#pragma once
// A soft dark patch on the ground under a moving thing (the bus, a passenger): the cheap
// shadow the game uses instead of shadow maps. It lies flat at its object's height plus a
// small lift, turned with the object's heading.

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class BlobShadow : public Component {
 public:
  BlobShadow() = default;
  BlobShadow(Vec2 size, float strength = 0.55f) : size_(size), strength_(strength) {}

  // Width (across) and length (along the object's forward) in world units.
  Vec2 Size() const { return size_; }
  void Size(Vec2 size) { size_ = size; }
  // How dark the middle is, 0 to 1.
  float Strength() const { return strength_; }
  void Strength(float strength) { strength_ = strength; }
  // Where the patch lies, in the object's own axes (before its scale).
  Vec3 Offset() const { return offset_; }
  void Offset(Vec3 offset) { offset_ = offset; }

  void OnEnable() override { RenderRegistry::Get().shadows.Add(*this); }
  void OnDisable() override { RenderRegistry::Get().shadows.Remove(*this); }

 private:
  friend class ComponentList<BlobShadow>;

  Vec2 size_{1.0f, 1.0f};
  float strength_ = 0.55f;
  Vec3 offset_{0.0f, 0.03f, 0.0f};
  RegistrySlot slot_;
};

}  // namespace engine
