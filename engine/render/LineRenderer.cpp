/*
 * Keeps a line's points and widths and raises the version when either is set, which is how the
 * drawer learns that its vertex buffer is stale.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/GlApi.h"

namespace engine {

// Generation 0 means nothing was uploaded. Names from an earlier context are left alone, as the
// same numbers may now belong to other objects.
LineRenderer::~LineRenderer() {
  if (gpu_.generation != 0 && gpu_.generation == gl::Generation()) {
    gl::DeleteVertexArrays(1, &gpu_.vertexArray);
    gl::DeleteBuffers(1, &gpu_.vertexBuffer);
  }
}

void LineRenderer::PositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
  ++version_;
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
  positions_.assign(positions.begin(), positions.end());
  ++version_;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  // An index out of range is ignored and leaves the version alone, so it causes no upload.
  if (index < 0 || index >= PositionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
  ++version_;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vec3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::StartWidth(float width) {
  startWidth_ = width;
  ++version_;
}

void LineRenderer::EndWidth(float width) {
  endWidth_ = width;
  ++version_;
}

}  // namespace engine
