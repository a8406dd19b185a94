#pragma once
// A collider: a shape on a scene object that takes part in physics. A solid collider
// blocks rigid bodies; a trigger collider only reports which colliders enter, stay in and
// leave it (see PhysicsWorld). Both follow their object's transform, including its scale.
// A collider below a rigid body moves with that body and is part of its shape.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
 public:
  Collider() = default;
  // A copy is a new, unregistered collider with the same settings.
  Collider(const Collider& other);
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void IsTrigger(bool trigger);
  // Offset of the shape's centre in the object's local space.
  Vec3 Center() const { return center_; }
  void Center(Vec3 center);
  // Thin solids (posts, trunks) that the chase camera looks past rather than pulling in
  // for; bodies still meet them.
  bool SeeThrough() const { return seeThrough_; }
  void SeeThrough(bool seeThrough) { seeThrough_ = seeThrough; }
  // A solid that only blocks (a city's scenery) can stay out of the trigger reports, so
  // that big static shapes cost the triggers around them nothing. Triggers always report.
  bool ReportsOverlaps() const { return reportsOverlaps_; }
  void ReportsOverlaps(bool reports);

  // The rigid body this collider moves with, if any.
  Rigidbody* AttachedRigidbody() const;

  // The shape in world units for the given world scale of the object.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Tells the world that the shape's size changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  ColliderProxy* proxy_ = nullptr;
  Vec3 center_{0.0f};
  bool isTrigger_ = false;
  bool seeThrough_ = false;
  bool reportsOverlaps_ = true;
};

// A box of `Size` (full edge lengths) in local units.
class BoxCollider : public Collider {
 public:
  Vec3 Size() const { return size_; }
  void Size(Vec3 size) {
    size_ = size;
    ShapeChanged();
  }
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;

 private:
  Vec3 size_{1.0f};
};

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void Radius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); `Height` counts the end caps.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void Radius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  float Height() const { return height_; }
  void Height(float height) {
    height_ = height;
    ShapeChanged();
  }
  int Direction() const { return direction_; }
  void Direction(int axis) {
    direction_ = axis;
    ShapeChanged();
  }
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Many fixed shapes as one collider: the scenery of a whole block of a city costs one
// static solid instead of hundreds. Parts are in local units; the object's scale moves and
// sizes them (turned parts keep their shape only under a uniform scale).
class CompoundCollider : public Collider {
 public:
  enum class Kind : std::int32_t { Box = 0, Cylinder = 1, Sphere = 2 };
  struct Part {
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // full extents; a cylinder stands along Y, a sphere uses size.x
    Quat rotation = IdentityRotation();
  };

  void AddBox(Vec3 center, Vec3 size, Quat rotation = IdentityRotation());
  void AddCylinder(Vec3 center, float diameter, float height);
  void AddSphere(Vec3 center, float radius);
  const std::vector<Part>& Parts() const { return parts_; }

  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;

 private:
  void Add(const Part& part);
  std::vector<Part> parts_;
};

}  // namespace engine
