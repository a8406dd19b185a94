/*
 * Draw walks the registry's batches for one pass, opaque or transparent. For each, Gather fills
 * the shared instances_ list with the visible members, Ensure makes the GL objects, and the list
 * is streamed and drawn before the next batch overwrites it. Build must have succeeded first.
 */
#include "engine/render/BatchDrawer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Transform.h"
#include "engine/render/GlApi.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shaders.h"

namespace engine {

bool BatchDrawer::Build(bool openGlEs) {
  if (!program_.Build("world", shaders::kWorldVertex, shaders::kWorldFragment, openGlEs,
                      shaders::kWorldPrelude, shaders::kFogPrelude))
    return false;
  uniforms_.Find(program_);
  instances_.reserve(4096);
  return true;
}

void BatchDrawer::Ensure(MeshBatch& batch) {
  gpu::EnsureUploaded(*batch.mesh);
  GpuBatchHandle& gpu = batch.gpu;
  // Names from an earlier context mean nothing in this one, so a changed generation makes new
  // ones. Capacity returns to 0 because the new buffer has no storage yet.
  if (gpu.generation == gl::Generation()) return;
  gl::GenVertexArrays(1, &gpu.vertexArray);
  gl::GenBuffers(1, &gpu.instanceBuffer);
  gpu.generation = gl::Generation();
  gpu.capacity = 0;
  gl::BindVertexArray(gpu.vertexArray);
  gpu::BindMeshAttributes(*batch.mesh);
  gpu::BindInstanceAttributes(gpu.instanceBuffer);
  gl::BindVertexArray(0);
}

std::size_t BatchDrawer::Gather(const MeshBatch& batch, const RenderView& view,
                                RenderStats& stats) {
  instances_.clear();
  const Vec3 center = batch.mesh->GetBounds().Center();
  const float radius = batch.mesh->BoundingRadius();
  for (const MeshRenderer* renderer : batch.members) {
    // Layer 3 is drawn when bit 3 of the mask is set. Members skipped here do not count as culled.
    if (((view.cullingMask >> static_cast<unsigned>(renderer->Layer())) & 1u) == 0u) continue;
    const Mat4& model = renderer->GetTransform().LocalToWorld();
    // The longest axis scales the sphere, so uneven scaling cannot cull a visible mesh: scales 1,
    // 2 and 3 give 9 here and three times the radius.
    const float scale2 = std::max({glm::dot(Vec3(model[0]), Vec3(model[0])),
                                   glm::dot(Vec3(model[1]), Vec3(model[1])),
                                   glm::dot(Vec3(model[2]), Vec3(model[2]))});
    const Vec3 worldCenter = Vec3(model * Vec4(center, 1.0f));
    if (!view.SphereVisible(worldCenter, radius * std::sqrt(scale2))) {
      ++stats.culled;
      continue;
    }
    instances_.push_back({model, renderer->SharedMaterial()->Color() * renderer->InstanceColor()});
  }
  return instances_.size();
}

void BatchDrawer::Draw(const RenderView& view, bool transparent, RenderStats& stats) {
  using Clock = std::chrono::steady_clock;
  bool programSet = false;
  for (const auto& held : RenderRegistry::Get().Batches()) {
    MeshBatch& batch = *held;
    // The low bit of materialKind marks transparency and the rest is the Shading value: kind 3 is
    // transparent with shading 1, kind 2 opaque with the same shading.
    const bool batchTransparent = (batch.materialKind & 1) != 0;
    if (batch.members.empty() || batchTransparent != transparent) continue;
    const auto start = Clock::now();
    const std::size_t count = Gather(batch, view, stats);
    stats.prepareMicroseconds +=
        std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (count == 0 || batch.mesh->Indices().empty()) continue;
    // The program is bound at the first batch with something to draw, so an empty pass skips that
    // work.
    if (!programSet) {
      program_.Use();
      uniforms_.Apply(view);
      programSet = true;
    }
    // Comes after culling, so a mesh is uploaded only once it is seen, and before the bind below,
    // since Ensure can leave vertex array 0 bound.
    Ensure(batch);
    const bool lit = batch.materialKind / 2 == static_cast<int>(Shading::Lit);
    gl::Uniform1f(uniforms_.lit, lit ? 1.0f : 0.0f);
    gl::BindVertexArray(batch.gpu.vertexArray);
    gpu::StreamInstances(batch.gpu.instanceBuffer, batch.gpu.capacity, instances_.data(), count);
    const auto indexCount = static_cast<GLsizei>(batch.mesh->Indices().size());
    gl::DrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.instances += static_cast<std::uint32_t>(count);
    stats.triangles += static_cast<std::uint64_t>(count) * batch.mesh->TriangleCount();
  }
  gl::BindVertexArray(0);
}

}  // namespace engine
