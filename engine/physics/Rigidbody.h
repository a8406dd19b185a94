#pragma once
// A rigid body: makes its object (and the solid colliders on it and below it) move under
// physics. A kinematic body is moved by the game through its transform and pushes dynamic
// bodies; a dynamic one is moved by forces and contacts, and its transform follows.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// Axes a body may not move or turn along, in world space; combine with |.
enum class RigidbodyConstraints : std::int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) |
                                           static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) ==
         static_cast<std::int32_t>(flag);
}

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void Mass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void IsKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void UseGravity(bool use);
  float Drag() const { return drag_; }
  void Drag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void AngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void Constraints(RigidbodyConstraints constraints);

  // World-space velocities, metres and radians per second.
  Vec3 Velocity() const;
  void Velocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void AngularVelocity(Vec3 velocity);
  void AddForce(Vec3 force);
  // Puts the body at rest where it is.
  void Sleep();

  // Bullet's body while registered (for the vehicle controller), else nullptr.
  btRigidBody* BulletBody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged();

  PhysicsWorld* world_ = nullptr;
  BodyProxy* proxy_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Velocities asked for before the body was registered.
  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace engine
