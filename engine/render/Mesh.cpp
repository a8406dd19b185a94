/*
 * Takes over geometry lists and derives what drawing relies on: lists of equal length, bounds, a
 * bounding radius and a new version.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/GlApi.h"

namespace engine {

Mesh::~Mesh() {
  // In a later context the same numbers may name other buffers, so they are deleted only in their
  // own.
  if (gpu_.generation != 0 && gpu_.generation == gl::Generation()) {
    const GLuint buffers[2] = {gpu_.vertexBuffer, gpu_.indexBuffer};
    gl::DeleteBuffers(2, buffers);
  }
}

void Mesh::SetGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals,
                       std::vector<Vec4> colors, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  colors_ = std::move(colors);
  indices_ = std::move(indices);
  Refit();
}

void Mesh::Refit() {
  // The upload reads normals and colours by vertex index, so neither list may be shorter than the
  // vertices.
  normals_.resize(vertices_.size(), kUp);
  colors_.resize(vertices_.size(), Vec4(1.0f));
  bounds_ = Bounds{};
  if (!vertices_.empty()) {
    // Starting at the first vertex keeps the origin out of the bounds of a mesh that lies away
    // from it.
    bounds_.min = bounds_.max = vertices_.front();
    for (const Vec3& v : vertices_) {
      bounds_.min = glm::min(bounds_.min, v);
      bounds_.max = glm::max(bounds_.max, v);
    }
  }
  radius_ = 0.0f;
  const Vec3 center = bounds_.Center();
  for (const Vec3& v : vertices_) radius_ = std::max(radius_, glm::length(v - center));
  ++version_;
}

}  // namespace engine
