/*
 * Owns the GL objects and the instance list of the shadow pass, which is why it cannot be copied.
 */
#pragma once
// Draws every blob shadow in one instanced, blended draw of a flat square.

#include <vector>

#include "engine/render/GpuMeshes.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/WorldUniforms.h"

namespace engine {

class ShadowDrawer {
 public:
  ShadowDrawer() = default;
  ShadowDrawer(const ShadowDrawer&) = delete;
  ShadowDrawer& operator=(const ShadowDrawer&) = delete;
  ~ShadowDrawer();

  bool Build(bool openGlEs);
  void Draw(const RenderView& view, RenderStats& stats);

 private:
  ShaderProgram program_;
  WorldUniforms uniforms_;
  std::uint32_t vertexArray_ = 0;
  std::uint32_t instanceBuffer_ = 0;
  std::size_t capacity_ = 0;
  // The GL generation in which Build finished, or 0 before that; the destructor goes by it.
  std::uint32_t generation_ = 0;
  // Refilled by each Draw; a member so that its storage is reused.
  std::vector<InstanceData> instances_;
};

}  // namespace engine
