/*
 * Generates basic solids by feeding faces to a MeshBuilder, which orders the corners, so the code
 * here has to get just positions and outward normals right. Faces do not share vertices, which
 * keeps the shading flat and the edges sharp. The unit shapes are made once and handed out by
 * reference, and Combine merges several placed and tinted meshes into one.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>
#include <numbers>

#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Angle 0 points along +Z and a quarter turn along +X.
Vec3 OnCircle(float radius, float angle, float y) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}
}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(Vec3 size) {
  MeshBuilder builder;
  builder.Box(Vec3(0.0f), size);
  return builder.Build("Box");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
  // Fewer than three sides would enclose no volume, and 0 would divide by zero below.
  segments = std::max(segments, 3);
  MeshBuilder builder;
  const float top = height * 0.5f;
  const float bottom = -top;
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    // The facet's normal points midway between its edges: with 4 segments the first spans 0 to 90
    // degrees and faces 45. Each segment adds 4 + 3 + 3 vertices, so 12 segments make 120.
    const float mid = (a0 + a1) * 0.5f;
    // Flat side facets: the game's look is faceted, and flat normals light it that way.
    builder.Quad(OnCircle(radius, a0, bottom), OnCircle(radius, a1, bottom),
                 OnCircle(radius, a1, top), OnCircle(radius, a0, top), OnCircle(1.0f, mid, 0.0f));
    builder.Triangle({0.0f, top, 0.0f}, OnCircle(radius, a0, top), OnCircle(radius, a1, top), kUp);
    builder.Triangle({0.0f, bottom, 0.0f}, OnCircle(radius, a0, bottom),
                     OnCircle(radius, a1, bottom), -kUp);
  }
  return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth) {
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  MeshBuilder builder;
  builder.Quad({-x, 0.0f, -z}, {-x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, -z}, kUp);
  return builder.Build("Plane");
}

// The base lies at y = 0 instead of being centred in height, and the ramp rises towards +Z.
std::shared_ptr<Mesh> MeshFactory::Ramp(float width, float height, float length) {
  const float x = width * 0.5f;
  const float z = length * 0.5f;
  // Perpendicular to the incline's direction (0, height, length), since height * length - length *
  // height = 0. Height 3 and length 4 give (0, 0.8, -0.6).
  const Vec3 slope = glm::normalize(Vec3(0.0f, length, -height));
  MeshBuilder builder;
  builder.Quad({-x, 0.0f, -z}, {x, 0.0f, -z}, {x, height, z}, {-x, height, z}, slope);
  builder.Quad({-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}, -kUp);
  builder.Quad({-x, 0.0f, z}, {x, 0.0f, z}, {x, height, z}, {-x, height, z}, kForward);
  builder.Triangle({x, 0.0f, -z}, {x, 0.0f, z}, {x, height, z}, kRight);
  builder.Triangle({-x, 0.0f, -z}, {-x, 0.0f, z}, {-x, height, z}, -kRight);
  return builder.Build("Ramp");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int rings, int segments) {
  // Two rings are the least that work: the first and last are fans of triangles that meet the
  // poles.
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  // Ring 0 is the top pole and ring `rings` the bottom one; each ring between them is a circle of
  // points.
  auto point = [&](int ring, int segment) {
    const float polar =
        std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    const float azimuth = kTau * static_cast<float>(segment) / static_cast<float>(segments);
    return Vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                std::sin(polar) * std::cos(azimuth)) *
           radius;
  };
  MeshBuilder builder;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      // The sphere is centred on the origin, so the sum of the corners points outward through the
      // facet, and one normal serves the whole facet.
      const Vec3 facet = glm::normalize(a + b + c + d);
      // At the top pole a and b coincide, and at the bottom c and d do, so a quad there would hold
      // a triangle without area. With 4 rings and 8 segments this gives 8 * (1 + 2 + 2 + 1) = 48
      // triangles.
      if (r == 0) {
        builder.Triangle(a, c, d, facet);
      } else if (r == rings - 1) {
        builder.Triangle(a, b, c, facet);
      } else {
        builder.Quad(a, b, c, d, facet);
      }
    }
  }
  return builder.Build("Sphere");
}

// Built on the first call and shared from then on, so editing the returned mesh changes it for all
// its users.
const std::shared_ptr<Mesh>& MeshFactory::UnitBox() {
  static const std::shared_ptr<Mesh> mesh = Box(Vec3(1.0f));
  return mesh;
}
const std::shared_ptr<Mesh>& MeshFactory::UnitCylinder() {
  // Radius 0.5 makes the cylinder 1 across, the same extent as the unit box.
  static const std::shared_ptr<Mesh> mesh = Cylinder(0.5f, 1.0f);
  return mesh;
}
const std::shared_ptr<Mesh>& MeshFactory::UnitPlane() {
  static const std::shared_ptr<Mesh> mesh = Plane(1.0f, 1.0f);
  return mesh;
}
const std::shared_ptr<Mesh>& MeshFactory::UnitRamp() {
  static const std::shared_ptr<Mesh> mesh = Ramp(1.0f, 1.0f, 1.0f);
  return mesh;
}
const std::shared_ptr<Mesh>& MeshFactory::UnitSphere() {
  static const std::shared_ptr<Mesh> mesh = Sphere(0.5f);
  return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Combine(std::span<const MeshPart> parts, std::string name) {
  MeshBuilder builder;
  for (const MeshPart& part : parts) {
    // Parts without a mesh are skipped; if none has one, the result is an empty mesh and not null.
    if (part.mesh == nullptr) continue;
    builder.Transform(part.transform);
    // The tint multiplies the part's own vertex colours, so white leaves them unchanged.
    builder.Color(part.color);
    builder.Append(*part.mesh);
  }
  return builder.Build(name.empty() ? std::string("Combined") : std::move(name));
}

}  // namespace engine
