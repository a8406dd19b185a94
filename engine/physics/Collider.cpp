/*
 * Builds Bullet shapes from collider settings and tells the physics world when those settings
 * change. The world sets and clears world_ and proxy_, so while world_ is null a setter only
 * stores its value. Otherwise a new size, centre or flag that matters to the world goes to
 * ColliderChanged, which detaches the collider and queues it; MakeShape runs again when a physics
 * step attaches it. Sizes use the magnitude of the scale, so a mirrored object keeps its extents.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

Vec3 Magnitudes(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A compound that owns the shapes it is made of.
class OwningCompound : public btCompoundShape {
 public:
  explicit OwningCompound(int parts) : btCompoundShape(true, parts) {}
  // Bullet's compound holds children by raw pointer and does not delete them, so owned_ must keep
  // each one alive as long as the compound.
  void Own(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
    addChildShape(pose, shape.get());
    owned_.push_back(std::move(shape));
  }

 private:
  std::vector<std::unique_ptr<btCollisionShape>> owned_;
};

std::unique_ptr<btCollisionShape> PartShape(const CompoundCollider::Part& part, Vec3 scale) {
  const Vec3 half = Magnitudes(part.size * scale) * 0.5f;
  switch (part.kind) {
    case CompoundCollider::Kind::Cylinder:
      return std::make_unique<btCylinderShape>(btVector3(half.x, half.y, half.z));
    case CompoundCollider::Kind::Sphere:
      return std::make_unique<btSphereShape>(half.x);
    case CompoundCollider::Kind::Box:
      break;
  }
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace

// world_ and proxy_ are left null: a copied proxy_ would point at the record of the other
// collider.
Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      isTrigger_(other.isTrigger_),
      seeThrough_(other.seeThrough_),
      reportsOverlaps_(other.reportsOverlaps_) {}

Collider::~Collider() {
  if (world_ != nullptr) world_->Unregister(*this);
}

void Collider::IsTrigger(bool trigger) {
  // An equal value stops here, since ColliderChanged would detach the collider and rebuild its
  // shape for nothing.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::ReportsOverlaps(bool reports) {
  if (reports == reportsOverlaps_) return;
  reportsOverlaps_ = reports;
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::Center(Vec3 center) {
  center_ = center;
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::ShapeChanged() {
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

// The body is looked up when a step attaches the collider, so this is null between registering, or
// a change, and that step.
Rigidbody* Collider::AttachedRigidbody() const {
  return proxy_ != nullptr && proxy_->body != nullptr ? proxy_->body->rigidbody : nullptr;
}

void Collider::OnEnable() {
  // Registering again would give the collider a second record.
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
  // Direction stores any int, and scale[axis] needs 0 to 2.
  const int axis = std::clamp(direction_, 0, 2);
  const float along = scale[axis];
  // The remainder wraps to the two other axes. With radius 0.5, height 2, axis 1 and scale (1, 2,
  // 3), across is 3, the radius 1.5 and the straight part 4 - 3 = 1.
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

void CompoundCollider::Add(const Part& part) {
  parts_.push_back(part);
  ShapeChanged();
}

void CompoundCollider::AddBox(Vec3 center, Vec3 size, Quat rotation) {
  Add({Kind::Box, center, size, rotation});
}

void CompoundCollider::AddCylinder(Vec3 center, float diameter, float height) {
  Add({Kind::Cylinder, center, {diameter, height, diameter}, IdentityRotation()});
}

void CompoundCollider::AddSphere(Vec3 center, float radius) {
  // Stored as a diameter because PartShape halves every size.
  Add({Kind::Sphere, center, Vec3(2.0f * radius), IdentityRotation()});
}

std::unique_ptr<btCollisionShape> CompoundCollider::MakeShape(Vec3 worldScale) const {
  auto compound = std::make_unique<OwningCompound>(static_cast<int>(parts_.size()));
  for (const Part& part : parts_) {
    // The centre keeps the scale's sign, so a mirrored object mirrors its layout: at scale -2 a
    // part at x = 3 goes to -6.
    const btTransform pose = ToBullet(part.center * worldScale, part.rotation);
    compound->Own(PartShape(part, worldScale), pose);
  }
  return compound;
}

}  // namespace engine
