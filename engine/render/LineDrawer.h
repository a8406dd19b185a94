#pragma once
// Draws the line renderers as camera-facing ribbons: the points are uploaded when they
// change, and the vertex shader turns each ribbon towards the camera.

#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/WorldUniforms.h"

namespace engine {

class LineRenderer;

class LineDrawer {
 public:
  bool Build(bool openGlEs);
  void Draw(const RenderView& view, RenderStats& stats);

 private:
  struct RibbonVertex {
    Vec3 position;
    Vec3 tangent;
    float offset;
  };
  void Upload(LineRenderer& line);

  ShaderProgram program_;
  WorldUniforms uniforms_;
  int model_ = -1;
  int orthographic_ = -1;
  std::vector<RibbonVertex> vertices_;
};

}  // namespace engine
