/*
 * Keeps a body's settings and requested velocities in the component, and passes them to the
 * physics world or Bullet's body once those exist. Each setter stores its value first and then
 * calls SettingsChanged, which does nothing while the body is unregistered. Enabling registers
 * with the world, and disabling or destruction unregisters.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Copies settings only. world_, proxy_ and the pending velocities keep their defaults, so the copy
// starts unregistered and can't unregister the original.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
  if (world_ != nullptr) world_->Unregister(*this);
}

void Rigidbody::SettingsChanged() {
  if (world_ != nullptr) world_->BodyChanged(*this);
}

void Rigidbody::Mass(float mass) {
  mass_ = mass;
  SettingsChanged();
}
void Rigidbody::IsKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  SettingsChanged();
}
void Rigidbody::UseGravity(bool use) {
  useGravity_ = use;
  SettingsChanged();
}
void Rigidbody::Drag(float drag) {
  drag_ = drag;
  SettingsChanged();
}
void Rigidbody::AngularDrag(float drag) {
  angularDrag_ = drag;
  SettingsChanged();
}
void Rigidbody::Constraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

btRigidBody* Rigidbody::BulletBody() const {
  return proxy_ != nullptr ? proxy_->body.get() : nullptr;
}

Vec3 Rigidbody::Velocity() const {
  const btRigidBody* body = BulletBody();
  return body != nullptr ? FromBullet(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::Velocity(Vec3 velocity) {
  // Bullet doesn't wake a sleeping body when its velocity is set, so without activate the new
  // velocity would have no effect.
  if (btRigidBody* body = BulletBody()) {
    body->setLinearVelocity(ToBullet(velocity));
    body->activate(true);
  } else {
    pendingVelocity_ = velocity;
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  const btRigidBody* body = BulletBody();
  return body != nullptr ? FromBullet(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::AngularVelocity(Vec3 velocity) {
  if (btRigidBody* body = BulletBody()) {
    body->setAngularVelocity(ToBullet(velocity));
    body->activate(true);
  } else {
    pendingAngularVelocity_ = velocity;
  }
}

// Unlike a velocity, a force isn't kept for later: without a Bullet body the call does nothing.
void Rigidbody::AddForce(Vec3 force) {
  if (btRigidBody* body = BulletBody()) {
    body->applyCentralForce(ToBullet(force));
    body->activate(true);
  }
}

void Rigidbody::Sleep() {
  // Cleared even when a Bullet body exists, so no older request is left behind.
  pendingVelocity_ = Vec3(0.0f);
  pendingAngularVelocity_ = Vec3(0.0f);
  if (btRigidBody* body = BulletBody()) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
  }
}

void Rigidbody::OnEnable() {
  // Already registered, so a second enable must not register again.
  if (world_ != nullptr) return;
  if (auto* world = GetEngine().FindSystem<PhysicsWorld>()) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->Unregister(*this);
}

}  // namespace engine
