#pragma once
// What the physics world keeps for each registered collider and rigid body. Private to
// engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, read every step
  std::uint32_t id = 0;
  bool pendingAttach = false;
  std::size_t slot = 0;  // index in the world's list
  std::unique_ptr<btCollisionShape> shape;
  Vec3 shapeScale{0.0f};
  // Its presence in the overlap world.
  btCollisionObject sensor;
  bool sensorAdded = false;
  // A solid collider below no rigid body is a static solid of its own.
  std::unique_ptr<btRigidBody> staticSolid;
  // The rigid body it moves with, and its place among that body's shapes.
  BodyProxy* body = nullptr;
  int childIndex = -1;
  std::uint64_t seenStamp = ~std::uint64_t{0};
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::size_t slot = 0;
  btCompoundShape compound{true, 0};
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool shapeDirty = true;
  std::vector<ColliderProxy*> solids;   // by child index of `compound`
  std::vector<ColliderProxy*> members;  // every collider attached
  std::uint64_t writtenStamp = ~std::uint64_t{0};
};

}  // namespace engine
