/*
 * Gathers the registered blob shadows that the view can see into a list of instances, then draws
 * them all as copies of one unit plane. Build must succeed before Draw, as it makes the program,
 * vertex array and instance buffer that Draw uses. Draw changes blending, depth writes and polygon
 * offset, and puts them back before it returns.
 */
#include "engine/render/ShadowDrawer.h"

#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GlApi.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Shaders.h"

namespace engine {

ShadowDrawer::~ShadowDrawer() {
  // Zero means Build never finished; another generation means these names no longer belong to the
  // current GL context.
  if (generation_ != 0 && generation_ == gl::Generation()) {
    gl::DeleteVertexArrays(1, &vertexArray_);
    gl::DeleteBuffers(1, &instanceBuffer_);
  }
}

bool ShadowDrawer::Build(bool openGlEs) {
  if (!program_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, openGlEs,
                      shaders::kWorldPrelude, shaders::kFogPrelude)) {
    return false;
  }
  uniforms_.Find(program_);
  const Mesh& plane = *MeshFactory::UnitPlane();
  gpu::EnsureUploaded(plane);
  gl::GenVertexArrays(1, &vertexArray_);
  gl::GenBuffers(1, &instanceBuffer_);
  gl::BindVertexArray(vertexArray_);
  gpu::BindMeshAttributes(plane);
  gpu::BindInstanceAttributes(instanceBuffer_);
  gl::BindVertexArray(0);
  generation_ = gl::Generation();
  instances_.reserve(256);
  return true;
}

void ShadowDrawer::Draw(const RenderView& view, RenderStats& stats) {
  const auto& shadows = RenderRegistry::Get().shadows.Items();
  if (shadows.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  instances_.clear();
  for (const BlobShadow* shadow : shadows) {
    const Transform& transform = shadow->GetTransform();
    const Vec3 forward = transform.Forward();
    // Only the heading is kept, so a tilted object still casts a flat shadow. A forward of (1, 0,
    // 0) gives a quarter turn.
    const float yaw = std::atan2(forward.x, forward.z);
    const Vec3 position = transform.Position() + transform.Rotation() * shadow->Offset();
    const float radius = 0.5f * std::max(shadow->Size().x, shadow->Size().y);
    if (!view.SphereVisible(position, radius)) continue;
    Mat4 model = glm::translate(Mat4(1.0f), position);
    model = glm::rotate(model, yaw, kUp);
    // The matrix applies right to left: the plane is sized first, then turned, then moved into
    // place.
    model = glm::scale(model, Vec3(shadow->Size().x, 1.0f, shadow->Size().y));
    instances_.push_back({model, Vec4(0.0f, 0.0f, 0.0f, shadow->Strength())});
  }
  // Counted before the early return, so a frame whose shadows are all culled still reports its
  // time.
  stats.prepareMicroseconds +=
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (instances_.empty()) return;
  const Mesh& plane = *MeshFactory::UnitPlane();
  program_.Use();
  uniforms_.Apply(view);
  gl::Enable(GL_BLEND);
  // The alpha factors of zero and one leave the target's own alpha as it was.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Shadows are tested against depth but do not write it, so overlapping ones do not cut holes in
  // each other.
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Pulls the shadow towards the camera in depth, so that it does not flicker against ground in
  // the same plane.
  gl::PolygonOffset(-1.0f, -4.0f);
  gl::BindVertexArray(vertexArray_);
  gpu::StreamInstances(instanceBuffer_, capacity_, instances_.data(), instances_.size());
  gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(plane.Indices().size()),
                            GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances_.size()));
  gl::BindVertexArray(0);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  ++stats.drawCalls;
  stats.triangles += 2 * instances_.size();
}

}  // namespace engine
