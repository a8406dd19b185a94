#pragma once
// Triangles built in code: positions, normals, vertex colours and a triangle index list.
// Shared between renderers (std::shared_ptr); the GPU copy is made and refreshed by the
// renderer when the version changes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// The GPU side of a mesh; only the renderer reads it.
struct GpuMeshHandle {
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
  std::uint32_t generation = 0;  // the GL context it was made in
  std::uint64_t uploadedVersion = 0;
};

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  const std::string& Name() const { return name_; }

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec4>& Colors() const { return colors_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  std::size_t VertexCount() const { return vertices_.size(); }
  std::size_t TriangleCount() const { return indices_.size() / 3; }

  // Replaces the geometry; normals and colours must match the vertices in number (an empty
  // colour list means white).
  void SetGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec4> colors,
                   std::vector<std::uint32_t> indices);
  // Rewrites the geometry in place: `edit(vertices, normals, colors, indices)` fills the
  // lists, which keep their storage, so a mesh redrawn every frame allocates nothing once
  // its lists have grown. Normals and colours are then padded or cut to the vertices.
  template <typename Edit>
  void EditGeometry(Edit&& edit) {
    edit(vertices_, normals_, colors_, indices_);
    Refit();
  }
  // Recolours the vertices in place (the list has one colour per vertex).
  template <typename Edit>
  void EditColors(Edit&& edit) {
    edit(colors_);
    colors_.resize(vertices_.size(), Vec4(1.0f));
    ++version_;
  }

  const Bounds& GetBounds() const { return bounds_; }
  // Radius of the sphere around the bounds' centre that holds every vertex.
  float BoundingRadius() const { return radius_; }
  std::uint64_t Version() const { return version_; }

  GpuMeshHandle& Gpu() const { return gpu_; }

 private:
  // Matches normals and colours to the vertices, measures the bounds, bumps the version.
  void Refit();

  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec4> colors_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  float radius_ = 0.0f;
  std::uint64_t version_ = 0;
  mutable GpuMeshHandle gpu_;
};

}  // namespace engine
