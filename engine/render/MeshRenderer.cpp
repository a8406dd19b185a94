/*
 * Changing the mesh or material of an enabled renderer moves it to the matching batch; world
 * bounds are worked out afresh on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::SharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  Rebatch();
}

void MeshRenderer::SharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  Rebatch();
}

void MeshRenderer::Rebatch() {
  if (!IsActiveAndEnabled()) return;
  // Remove has to come first: Add ignores a renderer whose slot still names a batch.
  RenderRegistry::Get().Remove(*this);
  RenderRegistry::Get().Add(*this);
}

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh_) return Bounds{};
  const Mat4& world = GetTransform().LocalToWorld();
  const Bounds& local = mesh_->GetBounds();
  const Vec3 center = Vec3(world * Vec4(local.Center(), 1.0f));
  const Vec3 half = local.Size() * 0.5f;
  const glm::mat3 linear(world);
  // Absolute axes weighted by half sizes: a unit cube turned 45 degrees about Y reaches 0.707 *
  // 0.5 * 2 = 0.707 along X.
  const Vec3 extent =
      glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
  return Bounds{center - extent, center + extent};
}

}  // namespace engine
