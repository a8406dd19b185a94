#pragma once
// The physics of a running game, on Bullet. Each 0.02 s physics step it
//  1. moves kinematic bodies and static colliders to where their objects now are,
//  2. steps the rigid bodies and writes their poses back to their objects,
//  3. finds which colliders overlap, and reports, for every overlapping pair with at least
//     one trigger: enter on the step the overlap starts, stay on every later step, leave on
//     the step it ends. Static pairs count too. Each report goes to every component of the
//     collider's own object and, for a collider below a rigid body, of the body's object.
//     A collider that is disabled, deactivated or destroyed drops its overlaps silently.
// Overlaps live in a collision world of their own, apart from the bodies' dynamics, so that
// thousands of resting trigger volumes cost next to nothing: only pairs where something
// moved are looked at again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/OverlapTracker.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;
class OverlapDispatcher;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  Vec3 Gravity() const;
  void Gravity(Vec3 gravity);

  // The nearest solid collider along a ray; triggers are not hit.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
  // The first static solid that a ball of `radius` meets as it moves from `origin` along
  // `direction`, up to `maxDistance`; bodies, triggers and see-through solids are passed
  // by. The hit's distance is how far the ball's centre got; 0 when it starts touching.
  bool SphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                        RaycastHit& hit);

  // For the vehicle controller, which drives its body through Bullet directly.
  btDiscreteDynamicsWorld& DynamicsWorld() { return *dynamics_; }

  std::size_t ColliderCount() const { return colliders_.size(); }
  std::size_t OverlapCount() const { return tracker_.Count(); }

  void PhysicsStep(float seconds) override;
  // Wall-clock time spent in PhysicsStep since the world was made, s (for benchmarks).
  double StepSecondsTotal() const { return stepSeconds_; }

 private:
  friend class Collider;
  friend class Rigidbody;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void ColliderChanged(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void BodyChanged(Rigidbody& body);

  void BuildShape(ColliderProxy& proxy);
  void AttachPending();
  void Attach(ColliderProxy& proxy);
  void Detach(ColliderProxy& proxy);
  void ResetSensor(ColliderProxy& proxy);
  void UpdateStaticSolid(ColliderProxy& proxy);
  void RebuildBodyShape(BodyProxy& body);
  void ApplyBodySettings(BodyProxy& body);
  void PrepareBodies();
  void WriteBackBodies();
  void SyncSensors();
  void FindOverlaps();
  void Report(const std::vector<OverlapTracker::Event>& events);

  Engine& engine_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  // Rigid bodies and the solids they collide with.
  std::unique_ptr<btCollisionDispatcher> dynamicsDispatcher_;
  std::unique_ptr<btBroadphaseInterface> dynamicsBroadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  // Every enabled collider, for the overlap reports.
  std::unique_ptr<OverlapDispatcher> overlapDispatcher_;
  std::unique_ptr<btBroadphaseInterface> overlapBroadphase_;
  std::unique_ptr<btOverlapFilterCallback> overlapFilter_;
  std::unique_ptr<btCollisionWorld> overlaps_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::unordered_map<std::uint32_t, ColliderProxy*> byId_;
  std::vector<ColliderProxy*> pendingAttach_;
  std::vector<ColliderProxy*> attaching_;
  // Records of unregistered colliders, and their entries of byId_, kept for the next ones.
  std::vector<std::unique_ptr<ColliderProxy>> spareProxies_;
  std::vector<std::unordered_map<std::uint32_t, ColliderProxy*>::node_type> spareIdNodes_;
  OverlapTracker tracker_;
  std::vector<OverlapTracker::Event> events_;
  std::vector<OverlapTracker::Event> reportBuffer_;
  std::uint32_t nextId_ = 1;
  int step_ = 0;
  double stepSeconds_ = 0.0;
};

}  // namespace engine
