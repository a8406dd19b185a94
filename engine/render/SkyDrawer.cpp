#include "engine/render/SkyDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/Shaders.h"

namespace engine {

SkyDrawer::~SkyDrawer() {
  if (generation_ != 0 && generation_ == gl::Generation()) gl::DeleteVertexArrays(1, &vertexArray_);
}

bool SkyDrawer::Build(bool openGlEs) {
  if (!program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, openGlEs)) return false;
  inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
  zenith_ = program_.Uniform("uZenith");
  horizon_ = program_.Uniform("uHorizon");
  ground_ = program_.Uniform("uGround");
  toSun_ = program_.Uniform("uToSun");
  sunColor_ = program_.Uniform("uSunColor");
  // The triangle comes from the vertex number; a core context still wants an array bound.
  gl::GenVertexArrays(1, &vertexArray_);
  generation_ = gl::Generation();
  return true;
}

void SkyDrawer::Draw(const RenderView& view, const SkyColors& sky) {
  program_.Use();
  const Mat4 inverse = glm::inverse(view.viewProjection);
  gl::UniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  gl::Uniform3f(zenith_, sky.zenith.r, sky.zenith.g, sky.zenith.b);
  gl::Uniform3f(horizon_, sky.horizon.r, sky.horizon.g, sky.horizon.b);
  gl::Uniform3f(ground_, sky.ground.r, sky.ground.g, sky.ground.b);
  gl::Uniform3f(toSun_, view.toSun.x, view.toSun.y, view.toSun.z);
  gl::Uniform3f(sunColor_, view.sunColor.x, view.sunColor.y, view.sunColor.z);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::BindVertexArray(vertexArray_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
  gl::DepthFunc(GL_LESS);
}

}  // namespace engine
