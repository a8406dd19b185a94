/*
 * Sorts enabled mesh renderers into batches keyed by mesh and material kind. Each renderer's slot
 * records its batch and index, which lets Remove work without a search, so slots and member lists
 * must change together. Batches own their mesh reference, while byKey_ only points at them.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/GlApi.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() {
  static RenderRegistry registry;
  return registry;
}

void RenderRegistry::Add(MeshRenderer& renderer) {
  if (renderer.slot_.batch != nullptr || !renderer.mesh_ || !renderer.material_) return;
  const std::pair<const Mesh*, int> key(renderer.mesh_.get(), renderer.material_->Kind());
  MeshBatch*& batch = byKey_[key];
  if (batch == nullptr) {
    batches_.push_back(std::make_unique<MeshBatch>());
    batch = batches_.back().get();
    // Holding the mesh keeps its address from being reused by another mesh while the key exists.
    batch->mesh = renderer.mesh_;
    batch->materialKind = key.second;
  }
  renderer.slot_.batch = batch;
  renderer.slot_.index = static_cast<std::int32_t>(batch->members.size());
  batch->members.push_back(&renderer);
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
  MeshBatch* batch = renderer.slot_.batch;
  if (batch == nullptr) return;
  auto& members = batch->members;
  const std::int32_t index = renderer.slot_.index;
  MeshRenderer* last = members.back();
  // The last member fills the gap: removing A from A, B, C leaves C, B, and C's index becomes 0.
  members[static_cast<std::size_t>(index)] = last;
  last->slot_.index = index;
  members.pop_back();
  renderer.slot_.batch = nullptr;
  renderer.slot_.index = -1;
  // An empty batch is likely to be filled again soon (passengers come and go): it stays
  // while anything else holds its mesh. One with GPU objects waits for the renderer to
  // prune it.
  if (members.empty() && batch->gpu.generation == 0 && batch->mesh.use_count() == 1) {
    Erase(*batch);
  }
}

void RenderRegistry::Erase(MeshBatch& batch) {
  // Names from an earlier context may belong to something else now, so only those of the current
  // generation are deleted.
  if (batch.gpu.generation != 0 && batch.gpu.generation == gl::Generation()) {
    gl::DeleteVertexArrays(1, &batch.gpu.vertexArray);
    gl::DeleteBuffers(1, &batch.gpu.instanceBuffer);
  }
  // The key is read from the batch, so this goes before the erase that destroys it.
  byKey_.erase(std::pair<const Mesh*, int>(batch.mesh.get(), batch.materialKind));
  auto it = std::find_if(batches_.begin(), batches_.end(),
                         [&](const auto& held) { return held.get() == &batch; });
  if (it != batches_.end()) batches_.erase(it);
}

void RenderRegistry::PruneEmptyBatches() {
  // Backwards, because Erase shifts only the entries after i, which have been visited already.
  for (std::size_t i = batches_.size(); i-- > 0;) {
    if (batches_[i]->members.empty()) Erase(*batches_[i]);
  }
}

}  // namespace engine
