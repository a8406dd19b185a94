#pragma once
// Draws a mesh with a material at its object's place. Renderers that share a mesh and a
// kind of material are drawn together in one instanced batch; the instance colour tints
// one object without a material of its own.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SharedMesh(std::shared_ptr<Mesh> mesh);
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SharedMaterial(std::shared_ptr<Material> material);

  Vec4 InstanceColor() const { return instanceColor_; }
  void InstanceColor(Vec4 color) { instanceColor_ = color; }

  // Which cameras see it: those whose culling mask holds this layer (0 to 31).
  int Layer() const { return layer_; }
  void Layer(int layer) { layer_ = layer & 31; }

  // The world bounds of the mesh as placed (an axis-aligned box around the moved bounds).
  Bounds WorldBounds() const;

  void OnEnable() override { RenderRegistry::Get().Add(*this); }
  void OnDisable() override { RenderRegistry::Get().Remove(*this); }

 private:
  friend class RenderRegistry;
  void Rebatch();

  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  Vec4 instanceColor_{1.0f};
  int layer_ = 0;
  BatchSlot slot_;
};

}  // namespace engine
