#include "engine/render/SkyDrawer.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/Shaders.h"

namespace engine {

SkyDrawer::~SkyDrawer() {
  if (generation_ != 0 && generation_ == gl::Generation()) {
    gl::DeleteVertexArrays(1, &vertexArray_);
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    gl::DeleteBuffers(2, buffers);
  }
}

bool SkyDrawer::Build(bool openGlEs) {
  if (!program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, openGlEs)) return false;
  inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
  zenith_ = program_.Uniform("uZenith");
  horizon_ = program_.Uniform("uHorizon");
  ground_ = program_.Uniform("uGround");
  toSun_ = program_.Uniform("uToSun");
  sunColor_ = program_.Uniform("uSunColor");
  // A grid over the screen in normalised device coordinates.
  constexpr int kCells = 12;
  std::vector<glm::vec2> corners;
  std::vector<std::uint32_t> indices;
  for (int y = 0; y <= kCells; ++y) {
    for (int x = 0; x <= kCells; ++x) {
      corners.emplace_back(static_cast<float>(x) / kCells * 2.0f - 1.0f,
                           static_cast<float>(y) / kCells * 2.0f - 1.0f);
    }
  }
  for (std::uint32_t y = 0; y < kCells; ++y) {
    for (std::uint32_t x = 0; x < kCells; ++x) {
      const std::uint32_t a = y * (kCells + 1) + x;
      const std::uint32_t b = a + 1, c = a + kCells + 2, d = a + kCells + 1;
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
  indexCount_ = static_cast<int>(indices.size());
  gl::GenVertexArrays(1, &vertexArray_);
  gl::GenBuffers(1, &vertexBuffer_);
  gl::GenBuffers(1, &indexBuffer_);
  gl::BindVertexArray(vertexArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)),
                 corners.data(), GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  gl::BindVertexArray(0);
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
  // The grid's winding depends on nothing the camera does; keep both sides.
  gl::Disable(GL_CULL_FACE);
  gl::DrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
  gl::DepthFunc(GL_LESS);
}

}  // namespace engine
