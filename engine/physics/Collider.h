#pragma once
// A collider: a shape on a scene object that takes part in physics. A solid collider
// blocks rigid bodies; a trigger collider only reports which colliders enter, stay in and
// leave it (see PhysicsWorld). Both follow their object's transform, including its scale.
// A collider below a rigid body moves with that body and is part of its shape.

#include <memory>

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

}  // namespace engine
