#pragma once
// Collects triangles for a Mesh. Faces are given with the way they look (their outward
// normal), and the builder orders each triangle's corners so that it is a front face seen
// from that side in our left-handed world, whatever order they were listed in.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // Everything added from now on is moved by `transform` and tinted by `color`.
  void Transform(const Mat4& transform) { transform_ = transform; }
  void Color(Vec4 color) { color_ = color; }

  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal);
  // A flat four-cornered face, corners in order around it.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);
  // An axis-aligned box from its centre and size.
  void Box(Vec3 center, Vec3 size);
  // Copies a mesh's triangles (after the current transform and tint).
  void Append(const Mesh& mesh);

  std::size_t VertexCount() const { return vertices_.size(); }
  std::shared_ptr<Mesh> Build(std::string name) const;
  void Into(Mesh& mesh) const;

 private:
  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec4 color);

  Mat4 transform_{1.0f};
  Vec4 color_{1.0f};
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec4> colors_;
  std::vector<std::uint32_t> indices_;
};

// The side a triangle shows to the camera in our left-handed world: its corners run
// counter-clockwise on screen seen from this side.
inline Vec3 FrontNormal(Vec3 a, Vec3 b, Vec3 c) { return glm::cross(c - a, b - a); }

}  // namespace engine
