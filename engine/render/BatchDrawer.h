#pragma once
// Draws the mesh renderers: one instanced draw per batch of one mesh and one kind of
// material, its instances culled against the view and packed into a buffer streamed each
// frame.

#include <vector>

#include "engine/render/GpuMeshes.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/WorldUniforms.h"

namespace engine {

struct MeshBatch;

class BatchDrawer {
 public:
  bool Build(bool openGlEs);
  // The opaque batches or the transparent ones.
  void Draw(const RenderView& view, bool transparent, RenderStats& stats);

 private:
  void Ensure(MeshBatch& batch);
  std::size_t Gather(const MeshBatch& batch, const RenderView& view, RenderStats& stats);

  ShaderProgram program_;
  WorldUniforms uniforms_;
  std::vector<InstanceData> instances_;
};

}  // namespace engine
