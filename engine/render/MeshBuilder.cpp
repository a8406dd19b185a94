/*
 * Collects vertices and indices in growing lists, applying the current transform and tint as each
 * shape is added, so a later change of either does not move what is already there. Box goes
 * through Quad, and Quad and Triangle settle the winding by comparing the corners' front side with
 * the given normal. Append trusts the source mesh's winding and corrects it only for mirroring.
 * Build and Into copy the lists out.
 */
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
// takes (1, 1, 0) to (0.5, 1, 0) before normalizing. The transform must be invertible, so no axis
// may be scaled to 0.
Vec3 TransformNormal(const Mat4& transform, Vec3 normal) {
  const glm::mat3 linear(transform);
  return glm::normalize(glm::transpose(glm::inverse(linear)) * normal);
}
}  // namespace

// The three lists grow together, so the returned index is valid in each.
std::uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec4 color) {
  vertices_.push_back(position);
  normals_.push_back(normal);
  colors_.push_back(color);
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
  a = Vec3(transform_ * Vec4(a, 1.0f));
  b = Vec3(transform_ * Vec4(b, 1.0f));
  c = Vec3(transform_ * Vec4(c, 1.0f));
  normal = TransformNormal(transform_, normal);
  // Testing after the transform covers mirroring as well. Corners (0,0,0), (1,0,0), (0,0,1) have
  // the front normal (0,1,0): they stay as listed for an upward normal and swap for a downward
  // one.
  if (glm::dot(FrontNormal(a, b, c), normal) < 0.0f) std::swap(b, c);
  indices_.push_back(AddVertex(a, normal, color_));
  indices_.push_back(AddVertex(b, normal, color_));
  indices_.push_back(AddVertex(c, normal, color_));
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const Vec3 ta = Vec3(transform_ * Vec4(a, 1.0f));
  const Vec3 tb = Vec3(transform_ * Vec4(b, 1.0f));
  const Vec3 tc = Vec3(transform_ * Vec4(c, 1.0f));
  const Vec3 td = Vec3(transform_ * Vec4(d, 1.0f));
  const Vec3 n = TransformNormal(transform_, normal);
  // One test on the first three corners serves both halves, as the face is flat and its corners
  // run around it. Either way the split is along a to c.
  const bool flip = glm::dot(FrontNormal(ta, tb, tc), n) < 0.0f;
  const std::uint32_t ia = AddVertex(ta, n, color_);
  const std::uint32_t ib = AddVertex(tb, n, color_);
  const std::uint32_t ic = AddVertex(tc, n, color_);
  const std::uint32_t id = AddVertex(td, n, color_);
  if (flip) {
    indices_.insert(indices_.end(), {ia, ic, ib, ia, id, ic});
  } else {
    indices_.insert(indices_.end(), {ia, ib, ic, ia, ic, id});
  }
}

void MeshBuilder::Box(Vec3 center, Vec3 size) {
  const Vec3 h = size * 0.5f;
  const Vec3 lo = center - h;
  const Vec3 hi = center + h;
  // +X, -X, +Y, -Y, +Z, -Z
  Quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, kRight);
  Quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, -kRight);
  Quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, kUp);
  Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, -kUp);
  Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, kForward);
  Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, -kForward);
}

void MeshBuilder::Append(const Mesh& mesh) {
  // Source indices count from 0 in their own mesh: with 24 vertices already here, index 2 becomes
  // 26.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    AddVertex(Vec3(transform_ * Vec4(mesh.Vertices()[i], 1.0f)),
              TransformNormal(transform_, mesh.Normals()[i]), mesh.Colors()[i] * color_);
  }
  // A mirroring transform turns every triangle's back to the front: swap two corners.
  const bool mirrored = glm::determinant(glm::mat3(transform_)) < 0.0f;
  const auto& source = mesh.Indices();
  // Stops before an incomplete last triple: 7 indices yield two triangles.
  for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
    indices_.push_back(base + source[i]);
    indices_.push_back(base + source[mirrored ? i + 2 : i + 1]);
    indices_.push_back(base + source[mirrored ? i + 1 : i + 2]);
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  Into(*mesh);
  return mesh;
}

// The mesh gets copies, so the builder keeps its lists and can be added to and built again.
void MeshBuilder::Into(Mesh& mesh) const {
  mesh.SetGeometry(vertices_, normals_, colors_, indices_);
}

}  // namespace engine
