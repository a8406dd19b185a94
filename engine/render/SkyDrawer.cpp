/*
 * Draws the sky as a coarse grid of screen cells at the far plane. Build makes the fixed corners
 * and an index buffer large enough for every cell; each Draw works out which corners see sky,
 * writes indices for the cells that need drawing, and uploads only those. The corner test here and
 * the colour sum in kSkyVertex use the same view direction, so they have to be changed together.
 */
#include "engine/render/SkyDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/Shaders.h"

namespace engine {

namespace {
constexpr int kCells = 12;
}  // namespace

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
  for (int y = 0; y <= kCells; ++y) {
    for (int x = 0; x <= kCells; ++x) {
      // Twelve cells make 13 corners a side, 169 in all, with x running fastest; the corner at x =
      // 3 lies at -0.5.
      corners_.emplace_back(static_cast<float>(x) / kCells * 2.0f - 1.0f,
                            static_cast<float>(y) / kCells * 2.0f - 1.0f);
    }
  }
  sky_.resize(corners_.size());
  indices_.reserve(static_cast<std::size_t>(kCells) * kCells * 6);
  gl::GenVertexArrays(1, &vertexArray_);
  gl::GenBuffers(1, &vertexBuffer_);
  gl::GenBuffers(1, &indexBuffer_);
  gl::BindVertexArray(vertexArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(glm::vec2)),
                 corners_.data(), GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Sized by the capacity reserved above, at least 12 * 12 * 6 = 864 indices, so the upload in
  // Draw always fits.
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.capacity() * sizeof(std::uint32_t)), nullptr,
                 GL_DYNAMIC_DRAW);
  gl::BindVertexArray(0);
  generation_ = gl::Generation();
  return true;
}

void SkyDrawer::Draw(const RenderView& view, const SkyColors& sky) {
  const Mat4 inverse = glm::inverse(view.viewProjection);
  // Which corners look above the all-ground band, and the cells that touch one.
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    const Vec4 nearPoint = inverse * Vec4(corners_[i], -1.0f, 1.0f);
    const Vec4 farPoint = inverse * Vec4(corners_[i], 1.0f, 1.0f);
    // Taking the far point minus the near point, each after its perspective divide, works for
    // orthographic cameras as well.
    const Vec3 direction =
        glm::normalize(Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w);
    // At an up of -0.125 the shader's clamp(-up * 8) reaches 1 and the sun's glow is already zero,
    // so a corner at or below it has exactly the ground colour.
    sky_[i] = direction.y > kGroundBelow ? 1 : 0;
  }
  indices_.clear();
  constexpr std::uint32_t row = kCells + 1;
  for (std::uint32_t y = 0; y < kCells; ++y) {
    for (std::uint32_t x = 0; x < kCells; ++x) {
      // Corners in order around the cell: for x = 2, y = 1 they are 15, 16, 29 and 28.
      const std::uint32_t a = y * row + x, b = a + 1, c = a + row + 1, d = a + row;
      // One corner above the band keeps the whole cell, since the colour is blended across it.
      if ((sky_[a] | sky_[b] | sky_[c] | sky_[d]) == 0) continue;
      indices_.insert(indices_.end(), {a, b, c, a, c, d});
    }
  }
  if (indices_.empty()) return;
  program_.Use();
  gl::UniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  gl::Uniform3f(zenith_, sky.zenith.r, sky.zenith.g, sky.zenith.b);
  gl::Uniform3f(horizon_, sky.horizon.r, sky.horizon.g, sky.horizon.b);
  gl::Uniform3f(ground_, sky.ground.r, sky.ground.g, sky.ground.b);
  gl::Uniform3f(toSun_, view.toSun.x, view.toSun.y, view.toSun.z);
  gl::Uniform3f(sunColor_, view.sunColor.x, view.sunColor.y, view.sunColor.z);
  // The sky's depth is exactly 1, the same as a depth buffer cleared to 1, so a strict less-than
  // test would reject it.
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::BindVertexArray(vertexArray_);
  gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                    indices_.data());
  // The grid's winding depends on nothing the camera does; keep both sides.
  gl::Disable(GL_CULL_FACE);
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
  // A depth mask left off would also keep a later clear from touching the depth buffer.
  gl::DepthMask(GL_TRUE);
  gl::DepthFunc(GL_LESS);
}

}  // namespace engine
