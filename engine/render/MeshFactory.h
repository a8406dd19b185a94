#pragma once
// The shapes the game's world is made of, built in code. The unit shapes are made once and
// shared, so that every object scaled from them draws in one instanced batch.

#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// One piece of a merged mesh: a mesh, where it goes and its tint.
struct MeshPart {
  const Mesh* mesh = nullptr;
  Mat4 transform{1.0f};
  Vec4 color{1.0f};
};

class MeshFactory {
 public:
  // A box of the given size centred on the origin.
  static std::shared_ptr<Mesh> Box(Vec3 size);
  // An upright cylinder (axis +Y) centred on the origin, capped at both ends.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
  // A flat rectangle in the XZ plane facing +Y, centred on the origin.
  static std::shared_ptr<Mesh> Plane(float width, float depth);
  // A wedge that climbs from height 0 at -Z to `height` at +Z, standing on y = 0.
  static std::shared_ptr<Mesh> Ramp(float width, float height, float length);
  // A ball, for heads and lamps.
  static std::shared_ptr<Mesh> Sphere(float radius, int rings = 8, int segments = 12);

  // Shared unit shapes: 1 x 1 x 1 box, cylinder of radius 0.5 and height 1, 1 x 1 plane,
  // 1 x 1 x 1 ramp, ball of radius 0.5.
  static const std::shared_ptr<Mesh>& UnitBox();
  static const std::shared_ptr<Mesh>& UnitCylinder();
  static const std::shared_ptr<Mesh>& UnitPlane();
  static const std::shared_ptr<Mesh>& UnitRamp();
  static const std::shared_ptr<Mesh>& UnitSphere();

  // Static geometry merged into one mesh: one draw for a whole block of the city.
  static std::shared_ptr<Mesh> Combine(std::span<const MeshPart> parts, std::string name = {});
};

}  // namespace engine
