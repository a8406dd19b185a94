#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

Vec3 Magnitudes(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Collider::Collider(const Collider& other)
    : Component(other), center_(other.center_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  if (world_ != nullptr) world_->Unregister(*this);
}

void Collider::IsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::Center(Vec3 center) {
  center_ = center;
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::ShapeChanged() {
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return proxy_ != nullptr && proxy_->body != nullptr ? proxy_->body->rigidbody : nullptr;
}

void Collider::OnEnable() {
  if (world_ != nullptr) return;
  if (auto* world = GetEngine().FindSystem<PhysicsWorld>()) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Unregister(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 worldScale) const {
  const Vec3 half = Magnitudes(size_ * worldScale) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 worldScale) const {
  const Vec3 scale = Magnitudes(worldScale);
  return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 worldScale) const {
  const Vec3 scale = Magnitudes(worldScale);
  const int axis = std::clamp(direction_, 0, 2);
  const float along = scale[axis];
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = radius_ * across;
  // The height counts both caps; Bullet's counts only the straight part between them.
  const float straight = std::max(0.0f, height_ * along - 2.0f * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
      return std::make_unique<btCapsuleShape>(radius, straight);
  }
}

}  // namespace engine
