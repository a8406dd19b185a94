#pragma once
// Uniform locations that the world's shaders share, looked up once per program.

#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct WorldUniforms {
  int viewProjection = -1;
  int cameraPosition = -1;
  int cameraForward = -1;
  int materialColor = -1;
  int toSun = -1;
  int sunColor = -1;
  int ambient = -1;
  int lit = -1;
  int fog = -1;
  int fogColor = -1;

  void Find(const ShaderProgram& program);
  // Sets the view's uniforms on the program in use.
  void Apply(const RenderView& view) const;
};

}  // namespace engine
